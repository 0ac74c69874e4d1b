// A control center whose windows are on a desktop of its own in the window station (the stand-in's
// "desk" modes, made with CreateDesktop). Windows passes messages only between threads of one
// desktop, so a request to such a window must leave from a thread of this program that is on that
// desktop; Wine delivers posts across desktops as well, so these tests record, through the post
// seam, the desktop of the thread that made each post. A refusal (Windows refuses a post across
// integrity levels, UIPI, error 5; Wine never does), a desktop that cannot be opened (its security,
// which Wine does not check) and a listing that fails come through seams as well.

#include "tool/ControlCenter.h"

#include "framework/platform/core/Win.h"
#include "framework/platform/processes/User32.h"
#include "tests/support/Child.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScopedReplacement.h"
#include "tests/support/StandIn.h"
#include "tests/support/Wine.h"
#include "tests/tool/ClockSeam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testing_support::binaryPath;
using testing_support::ClockSeam;
using testing_support::ScopedReplacement;

std::wstring nameOf(HDESK desktop) {
  wchar_t name[256] = {};
  DWORD needed = 0;
  // A name that does not fit reads as none, which no test expects.
  if (!GetUserObjectInformationW(desktop, UOI_NAME, name, sizeof name - sizeof name[0], &needed))
    return L"";
  return name;
}

std::wstring standInDesktop(DWORD standIn) { return L"TarviskCCDesk" + std::to_wstring(standIn); }

// Every post, with the process of the window and the desktop of the posting thread; written by
// the thread that posts, read once the stop has returned.
struct Post {
  DWORD process;
  std::wstring desktop;
};
std::vector<Post> posts;
DWORD refusedProcess = 0;                  // posts to its windows fail
DWORD refusalError = ERROR_ACCESS_DENIED;  // with this error: UIPI's refusal unless a test says

BOOL WINAPI recordPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  posts.push_back({process, nameOf(GetThreadDesktop(GetCurrentThreadId()))});
  if (process == refusedProcess) {
    SetLastError(refusalError);
    return FALSE;
  }
  return PostMessageA(window, message, wParam, lParam);
}

std::vector<std::wstring> desktopsOpened;  // every name tried, in order
std::wstring openableDesktop;              // the one name that opens; every other is refused

HDESK WINAPI openOnlyOne(LPCWSTR name, DWORD flags, BOOL inherit, ACCESS_MASK access) {
  desktopsOpened.push_back(name);
  if (openableDesktop != name) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return OpenDesktopW(name, flags, inherit, access);
}

// Every desktop opened by name, with the rights asked; an ask that includes the rights of
// refusedRights is refused, as a desktop whose security grants less than that does.
struct DesktopOpen {
  std::wstring name;
  ACCESS_MASK access;
};
std::vector<DesktopOpen> opens;
ACCESS_MASK refusedRights = 0;

HDESK WINAPI openGrantingLess(LPCWSTR name, DWORD flags, BOOL inherit, ACCESS_MASK access) {
  opens.push_back({name, access});
  if ((access & refusedRights) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // Windows lists a desktop's windows with DESKTOP_READOBJECTS alone; Wine needs
  // DESKTOP_ENUMERATE as well.
  if (access == DESKTOP_READOBJECTS) access |= DESKTOP_ENUMERATE;
  return OpenDesktopW(name, flags, inherit, access);
}

std::wstring unlistedDesktop;  // the listing of its windows fails

BOOL WINAPI listAllButOne(HDESK desktop, WNDENUMPROC visit, LPARAM parameter) {
  if (nameOf(desktop) == unlistedDesktop) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return EnumDesktopWindows(desktop, visit, parameter);
}

BOOL WINAPI failOwnListing(WNDENUMPROC, LPARAM) {
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return FALSE;
}

class DesktopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
    posts.clear();
    refusedProcess = 0;
    refusalError = ERROR_ACCESS_DENIED;
  }
  void TearDown() override {
    EXPECT_EQ(testing_support::killStrayStandIns(), 0) << "a TarviskCC.exe still ran";
  }

  std::string start(testing_support::Child& child, const char* mode, int windows) {
    const std::string run = std::to_string(++runs);
    const std::string log = sandbox.path("log" + run + ".txt");
    EXPECT_TRUE(testing_support::startStandIn(child, binaryPath("TarviskCC.exe"), mode, windows,
                                              log, sandbox.path("ready" + run + ".txt")));
    return log;
  }

  // The posts to the stand-in's windows.
  static std::vector<Post> postsTo(DWORD standIn) {
    std::vector<Post> to;
    for (const Post& post : posts)
      if (post.process == standIn) to.push_back(post);
    return to;
  }

  testing_support::Sandbox sandbox{binaryPath("sandbox-desktops")};
  int runs = 0;
};

TEST_F(DesktopsTest, EachRequestIsPostedFromAThreadOnTheWindowsOwnDesktop) {
  struct Row {
    const char* mode;
    vsk::WaitFunction wait;
    std::size_t minimumPosts;
    DWORD exitCode;
  };
  const Row rows[] = {
      // Ends on the first request; which window that goes to is the system's choice.
      {"deskquit", testing_support::waitForReal, 1, testing_support::StandInQuitCode},
      // Every window asked, then the grace time and the termination (recorded, not taken).
      {"deskignore", testing_support::lookInsteadOfWaiting, 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    posts.clear();
    testing_support::Child controlCenter;
    start(controlCenter, row.mode, 2);
    std::vector<std::uint32_t> timeouts;
    {
      ScopedReplacement post(vsk::user32::replacePostForTesting, &recordPost);
      ClockSeam clock(row.wait);
      stopControlCenter();
      timeouts = ClockSeam::timeouts();
    }
    ASSERT_TRUE(controlCenter.wait(5000));
    EXPECT_EQ(controlCenter.exitCode(), row.exitCode);
    const std::vector<Post> asked = postsTo(controlCenter.id());
    EXPECT_GE(asked.size(), row.minimumPosts);
    for (const Post& post : asked)
      EXPECT_EQ(post.desktop, standInDesktop(controlCenter.id())) << "posted from another desktop";
    if (row.exitCode == 0) {
      ASSERT_GE(timeouts.size(), 2u);
      EXPECT_EQ(timeouts[timeouts.size() - 2], ControlCenterGraceMs);
      EXPECT_EQ(timeouts.back(), TerminationWaitMs);
    }
  }
}

// A refused request leaves the program unasked, so it cannot have ignored it: neither a grace
// time nor a termination, whichever desktop the window is on.
TEST_F(DesktopsTest, ARefusedRequestLeavesTheProgramRunningOnAnyDesktop) {
  struct Row {
    const char* name;
    const char* mode;
  };
  const Row rows[] = {
      {"another desktop", "deskignore"},
      {"the caller's own desktop", "ignore"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    posts.clear();
    testing_support::Child controlCenter;
    const std::string log = start(controlCenter, row.mode, 2);
    refusedProcess = controlCenter.id();
    std::vector<std::uint32_t> timeouts;
    {
      ScopedReplacement post(vsk::user32::replacePostForTesting, &recordPost);
      ClockSeam clock(testing_support::waitForReal);
      stopControlCenter();
      timeouts = ClockSeam::timeouts();
    }
    EXPECT_GE(postsTo(controlCenter.id()).size(), 2u) << "both of its windows were tried";
    EXPECT_TRUE(controlCenter.running());
    EXPECT_TRUE(testing_support::requestsToOwnWindows(log).empty());
    EXPECT_TRUE(timeouts.empty()) << "waited for a program that was never asked";
    controlCenter.kill();
    controlCenter.wait(5000);
  }
}

TEST_F(DesktopsTest, TheWalkGoesOnPastADesktopThatCannotBeOpened) {
  testing_support::Child controlCenter;
  start(controlCenter, "deskquit", 2);
  desktopsOpened.clear();
  openableDesktop = standInDesktop(controlCenter.id());
  {
    ScopedReplacement open(vsk::user32::replaceOpenDesktopForTesting, &openOnlyOne);
    ClockSeam clock(testing_support::waitForReal);
    stopControlCenter();
  }
  ASSERT_TRUE(controlCenter.wait(5000));
  EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);
  // The window station's own desktop ("Default") comes first in the list and is refused.
  ASSERT_GE(desktopsOpened.size(), 2u);
  EXPECT_NE(desktopsOpened.front(), openableDesktop);
}

// The desktop counts as unseen: the program has no window this run could see, and it gets the
// grace time and the termination, unasked. The walk of that desktop says why.
TEST_F(DesktopsTest, ADesktopWhoseWindowsCannotBeListedIsUnseen) {
  testing_support::Child controlCenter;
  const std::string log = start(controlCenter, "deskignore", 2);
  unlistedDesktop = standInDesktop(controlCenter.id());
  std::vector<std::uint32_t> timeouts;
  {
    ScopedReplacement list(vsk::user32::replaceListDesktopForTesting, &listAllButOne);
    ScopedReplacement post(vsk::user32::replacePostForTesting, &recordPost);
    int visited = 0;
    vsk::SystemResult<bool> walk =
        vsk::user32::forEachWindowFromItsDesktop(unlistedDesktop, [&](HWND) {
          ++visited;
          return true;
        });
    EXPECT_EQ(walk.error, static_cast<vsk::SystemError>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(visited, 0);

    ClockSeam clock(testing_support::lookInsteadOfWaiting);
    stopControlCenter();
    timeouts = ClockSeam::timeouts();
  }
  ASSERT_TRUE(controlCenter.wait(5000));
  EXPECT_EQ(controlCenter.exitCode(), 0u);  // terminated
  EXPECT_TRUE(postsTo(controlCenter.id()).empty());
  EXPECT_EQ(timeouts, (std::vector<std::uint32_t>{ControlCenterGraceMs, TerminationWaitMs}));
}

// Only a refusal by the system's access rules (UIPI: error 5) leaves a program unasked. A window
// that went away between the listing and the post (error 1400) is no window of the program's any
// more, and a post refused because the window's queue is full (error 1816: 10,000 posted
// messages nobody reads) meets a program that reads none of its requests: either way it has not
// ended on a request, gets the grace time and is terminated. Wine fails no post in these ways.
TEST_F(DesktopsTest, OnlyTheSystemsRefusalLeavesAProgramUnasked) {
  struct Row {
    const char* name;
    DWORD error;
    bool waitsAfterRequests;  // the failed post counts as a request made
  };
  const Row rows[] = {
      {"window gone since the listing", ERROR_INVALID_WINDOW_HANDLE, false},
      {"message queue full", ERROR_NOT_ENOUGH_QUOTA, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    posts.clear();
    testing_support::Child controlCenter;
    start(controlCenter, "ignore", 2);
    refusedProcess = controlCenter.id();
    refusalError = row.error;
    std::vector<std::uint32_t> timeouts;
    {
      ScopedReplacement post(vsk::user32::replacePostForTesting, &recordPost);
      ClockSeam clock(testing_support::lookInsteadOfWaiting);
      stopControlCenter();
      timeouts = ClockSeam::timeouts();
    }
    EXPECT_GE(postsTo(controlCenter.id()).size(), 2u);
    ASSERT_TRUE(controlCenter.wait(5000)) << "left running as if the system had refused";
    EXPECT_EQ(controlCenter.exitCode(), 0u);  // terminated
    ASSERT_GE(timeouts.size(), 2u);
    EXPECT_EQ(std::vector<std::uint32_t>(timeouts.end() - 2, timeouts.end()),
              (std::vector<std::uint32_t>{ControlCenterGraceMs, TerminationWaitMs}));
    EXPECT_EQ(timeouts.size() > 2, row.waitsAfterRequests);
  }
}

// A thread that SetThreadDesktop has put on a desktop acts there with the rights its desktop
// handle was opened with. EnumDesktopWindows needs DESKTOP_READOBJECTS; that a post from such a
// thread needs no more is documented nowhere, so the walk asks for DESKTOP_WRITEOBJECTS as well
// and takes less only where the desktop's security refuses it: reading and listing, then reading
// alone. Wine checks no desktop rights: the test reads back what was asked, through the open
// seam. Wine's listing also needs DESKTOP_ENUMERATE, which Windows' does not (see User32.cpp), so
// the seam adds it to the handle it opens for an ask of reading alone.
TEST_F(DesktopsTest, ADesktopIsOpenedWithTheMostRightsItsSecurityGrants) {
  const ACCESS_MASK reading = DESKTOP_READOBJECTS | DESKTOP_ENUMERATE;
  struct Row {
    const char* name;
    ACCESS_MASK refused;
    std::vector<ACCESS_MASK> asked;
  };
  const Row rows[] = {
      {"writing refused", DESKTOP_WRITEOBJECTS, {reading | DESKTOP_WRITEOBJECTS, reading}},
      {"writing and listing refused",
       DESKTOP_WRITEOBJECTS | DESKTOP_ENUMERATE,
       {reading | DESKTOP_WRITEOBJECTS, reading, DESKTOP_READOBJECTS}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::Child controlCenter;
    start(controlCenter, "deskquit", 2);
    opens.clear();
    refusedRights = row.refused;
    {
      ScopedReplacement open(vsk::user32::replaceOpenDesktopForTesting, &openGrantingLess);
      ClockSeam clock(testing_support::waitForReal);
      stopControlCenter();
    }
    ASSERT_TRUE(controlCenter.wait(5000));
    EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode)
        << "asked from a thread on its desktop";
    std::vector<ACCESS_MASK> asked;
    for (const DesktopOpen& open : opens)
      if (open.name == standInDesktop(controlCenter.id())) asked.push_back(open.access);
    EXPECT_EQ(asked, row.asked);
  }
}

// A listing of the caller's own desktop that fails says nothing about the program's windows there:
// it is left running, neither asked elsewhere nor given the grace time or a termination, where a
// failed listing read as "no windows" would end it unasked. Wine's EnumWindows never fails.
TEST_F(DesktopsTest, AProgramIsLeftRunningWhenTheCallersDesktopCannotBeListed) {
  testing_support::Child controlCenter;
  const std::string log = start(controlCenter, "deskignore", 1);
  std::vector<std::uint32_t> timeouts;
  {
    ScopedReplacement list(vsk::user32::replaceListOwnDesktopForTesting, &failOwnListing);
    ScopedReplacement post(vsk::user32::replacePostForTesting, &recordPost);
    ClockSeam clock(testing_support::lookInsteadOfWaiting);
    stopControlCenter();
    timeouts = ClockSeam::timeouts();
  }
  EXPECT_TRUE(controlCenter.running());
  EXPECT_TRUE(postsTo(controlCenter.id()).empty());
  EXPECT_TRUE(timeouts.empty());
  controlCenter.kill();
  controlCenter.wait(5000);
}

}  // namespace
