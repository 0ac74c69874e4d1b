#include "tool/ControlCenter.h"

#include "tool/Process.h"
#include "tool/SessionCopies.h"

#include <string>

namespace {

const std::string ControlCenterImage = "TarviskCC.exe";

void stopInCallerSession() {
  Process controlCenter;
  controlCenter.setImageName(ControlCenterImage);
  // False: not found, ended after one of the requests, or the enumeration failed. A program that
  // still runs after every window was asked, or has no window, ignores the request.
  if (!controlCenter.postToWindows(vsk::user32::WindowRequest::Quit)) return;
  // A program of another session has windows this run cannot see: it was never asked, and it is
  // left alone at once.
  if (!controlCenter.inCallerSession()) return;
  // A window on another desktop that the request could not reach: the program was not asked, so
  // it cannot have ignored the request.
  if (controlCenter.windowOutOfReach()) return;
  // Ends the moment the program has gone.
  if (controlCenter.waitForEnd(ControlCenterGraceMs)) return;
  controlCenter.terminate();
}

}  // namespace

void stopControlCenter() { stopControlCenter(systemCopyLauncher()); }

void stopControlCenter(CopyLauncher& launcher) {
  // The copies first, and this run's own stop only once they have ended: the control centers
  // that they stopped are gone by then, and those of sessions that no copy reached are met here
  // as before (and left alone, out of sight).
  const std::vector<vsk::KernelHandle> copies =
      startCopiesInUserSessions(launcher, ControlCenterImage, callerSession());
  waitForCopies(copies, CopyLongestRunMs);
  stopInCallerSession();
}
