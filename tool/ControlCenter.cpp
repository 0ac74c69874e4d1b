#include "tool/ControlCenter.h"

#include "tool/Process.h"

void stopControlCenter() {
  vsk::Process controlCenter;
  controlCenter.setImageName("TarviskCC.exe");
  // False: not found, ended after one of the requests, or the enumeration failed. A program that
  // still runs after every window was asked, or has no window, ignores the request.
  if (!controlCenter.postToWindows(vsk::RequestQuit)) return;
  // A program of another session has windows this run cannot see: it was never asked, and it is
  // left alone at once.
  if (!controlCenter.inCallerSession()) return;
  // Ends the moment the program has gone.
  if (controlCenter.waitForEnd(ControlCenterGraceMs)) return;
  controlCenter.terminate();
}
