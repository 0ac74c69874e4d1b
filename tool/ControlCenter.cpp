#include "tool/ControlCenter.h"

#include "tool/Process.h"
#include "tool/SessionCopies.h"

#include <string>

namespace {

const std::string ControlCenterImage = "TarviskCC.exe";

void stopInCallerSession() {
  Process controlCenter;
  controlCenter.setImageName(ControlCenterImage);
  // Only one that ignores the requests goes on to the grace time: one not asked at all (not
  // found, or the caller's desktop could not be walked), one that ended, and one that the
  // system would not let this run ask are left as they are.
  if (controlCenter.askWindows(RequestKindQuit) != WindowRequests::Ignored) return;
  // Another session's windows are out of this run's sight: that program was never asked.
  if (!controlCenter.inCallerSession()) return;
  // Ends the moment the program has gone.
  if (controlCenter.waitForEnd(ControlCenterGraceMs)) return;
  controlCenter.terminate();
}

}  // namespace

void stopControlCenter() {
  // The copies first, and this run's own stop only once they have ended: the control centers
  // that they stopped are gone by then, and one of a session that no copy reached is met here
  // and left alone, out of sight.
  const std::vector<vsk::KernelHandle> copies =
      startCopiesInUserSessions(copyLauncher(), ControlCenterImage, callerSession());
  waitForCopies(copies, CopyWaitCapMs);
  stopInCallerSession();
}
