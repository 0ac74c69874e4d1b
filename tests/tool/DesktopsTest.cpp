// A control center whose windows are on a desktop of its own, where the system does not let the
// request reach them. Windows refuses a posted message across integrity levels (UIPI, error 5);
// Wine delivers every post, so the refusal comes through the post that the window requests go
// through. The end-to-end tests show the same stand-in asked there and ended by the real program.

#include "tool/ControlCenter.h"

#include "framework/platform/User32.h"
#include "framework/platform/Win.h"
#include "tests/support/Child.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StandIn.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::binaryPath;

int refused = 0;

BOOL WINAPI refusePost(HWND, UINT, WPARAM, LPARAM) {
  ++refused;
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

TEST(DesktopsTest, OneTheRequestCannotReachOnAnotherDesktopIsLeftRunning) {
  ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
  testing_support::Sandbox sandbox(binaryPath("sandbox-desktops"));
  const std::string log = sandbox.path("log.txt");
  testing_support::Child controlCenter;
  ASSERT_TRUE(testing_support::startStandIn(controlCenter, binaryPath("TarviskCC.exe"), "deskquit",
                                            2, log, sandbox.path("ready.txt")));
  refused = 0;
  const vsk::user32::PostFunction before = vsk::user32::replacePost(refusePost);
  const ULONGLONG started = GetTickCount64();
  stopControlCenter();
  const ULONGLONG elapsed = GetTickCount64() - started;
  vsk::user32::replacePost(before);

  EXPECT_GE(refused, 2) << "both of its windows were tried";
  // Not asked, so it cannot have ignored the request: neither a grace time nor a termination.
  EXPECT_TRUE(controlCenter.running());
  EXPECT_TRUE(testing_support::requestsToOwnWindows(log).empty());
  EXPECT_LT(elapsed, 2000u);
  EXPECT_EQ(testing_support::killStrayStandIns(), 1);
}

}  // namespace
