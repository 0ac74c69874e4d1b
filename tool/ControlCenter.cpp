#include "tool/ControlCenter.h"

#include "framework/platform/Win.h"
#include "tool/Process.h"

namespace {
constexpr DWORD GraceMs = 3000;
constexpr DWORD CheckStepMs = 100;
}  // namespace

void stopControlCenter() {
  vsk::Process controlCenter;
  controlCenter.setImageName("TarviskCC.exe");
  // False: not found, ended after one of the requests, or the enumeration failed. A program that
  // still runs after every window was asked, or has no window, ignores the request.
  if (!controlCenter.postToWindows(3)) return;
  for (DWORD waited = 0; waited < GraceMs && controlCenter.isRunning(); waited += CheckStepMs)
    Sleep(CheckStepMs);
  if (controlCenter.isRunning()) controlCenter.terminate();
}
