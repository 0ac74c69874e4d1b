#include "tool/ControlCenter.h"

#include "tool/Process.h"
#include "tool/SessionCopies.h"

#include <string>

namespace {

const std::string ControlCenterImage = "TarviskCC.exe";

void stopInCallerSession() {
  Process controlCenter;
  controlCenter.setImageName(ControlCenterImage);
  // False: not found, ended after one of the requests, or the caller's desktop could not be
  // walked. True: still running after every window it could see was asked, or it has none there.
  if (!controlCenter.postToWindows(RequestKindQuit)) return;
  // Another session's windows are out of this run's sight: that program was never asked.
  if (!controlCenter.inCallerSession()) return;
  // A request the system refused, on any desktop: the program was not asked, so it cannot have
  // ignored the request.
  if (controlCenter.windowOutOfReach()) return;
  // Ends the moment the program has gone.
  if (controlCenter.waitForEnd(ControlCenterGraceMs)) return;
  controlCenter.terminate();
}

}  // namespace

void stopControlCenter() { stopControlCenter(systemCopyLauncher()); }

void stopControlCenter(CopyLauncher& launcher) {
  // The copies first, and this run's own stop only once they have ended: the control centers
  // that they stopped are gone by then, and one of a session that no copy reached is met here
  // and left alone, out of sight.
  const std::vector<vsk::KernelHandle> copies =
      startCopiesInUserSessions(launcher, ControlCenterImage, callerSession());
  waitForCopies(copies, CopyWaitCapMs);
  stopInCallerSession();
}
