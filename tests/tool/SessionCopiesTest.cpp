// The stop from the services' session: a run that sees itself in session 0 starts a copy of the
// real tvsweep.exe in each user's session where the control center runs, and that copy stops it.
//
// Wine has one session, so the sessions come through the process functions' table (a
// ProcessIdToSessionId that answers from a map), and the program the copy runs through the
// launcher (the test program's own file is no tvsweep.exe). The rest is real: Wine's
// WTSQueryUserToken hands back a copy of the caller's own token, and CreateProcessAsUserW with it,
// the user's environment block and "winsta0\default" starts the copy, which then runs as an
// ordinary /t run against the real stand-in. What Wine cannot show: that WTSQueryUserToken
// refuses a run without the TCB privilege and a session without a user (the launcher answers so
// here), and that the copy runs in the user's session with that user's rights.

#include "tool/ControlCenter.h"
#include "tool/SessionCopies.h"

#include "framework/platform/Clock.h"
#include "framework/platform/ProcessApi.h"
#include "framework/platform/UserSessions.h"
#include "framework/platform/Win.h"
#include "tests/support/Child.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StandIn.h"
#include "tests/support/Wine.h"
#include "tests/tool/SessionSeam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::binaryPath;
using testing_support::Child;
using testing_support::widened;

// What happened, in order: "token N", "start N", "wait".
std::vector<std::string> events;
std::vector<std::uint32_t> waitTimeouts;

bool recordWait(void* object, std::uint32_t timeoutMs) {
  if (timeoutMs > 0) {
    events.push_back("wait");
    waitTimeouts.push_back(timeoutMs);
  }
  return WaitForSingleObject(object, timeoutMs) == WAIT_OBJECT_0;
}

// The system's launcher, but starting build/tvsweep.exe (or programPath), recording each call,
// and answering the token request with tokenError when one is set.
class RecordingLauncher final : public CopyLauncher {
 public:
  std::optional<std::wstring> programPath() override { return program; }
  vsk::SystemResult<vsk::KernelHandle> userToken(std::uint32_t session) override {
    events.push_back("token " + std::to_string(session));
    lastSession = session;
    if (tokenError != vsk::NoSystemError) return {vsk::KernelHandle(), tokenError};
    return systemCopyLauncher().userToken(session);
  }
  vsk::SystemResult<vsk::KernelHandle> start(const vsk::KernelHandle& token,
                                             const vsk::UserProcessStart& start) override {
    events.push_back("start " + std::to_string(lastSession));
    starts.push_back(start);
    vsk::SystemResult<vsk::KernelHandle> copy = systemCopyLauncher().start(token, start);
    HANDLE own = nullptr;
    if (copy.ok() && DuplicateHandle(GetCurrentProcess(), copy.value.get(), GetCurrentProcess(),
                                     &own, 0, FALSE, DUPLICATE_SAME_ACCESS))
      copies.emplace_back(own);
    return copy;
  }

  std::wstring program = widened(binaryPath("tvsweep.exe"));
  vsk::SystemError tokenError = vsk::NoSystemError;
  std::vector<vsk::UserProcessStart> starts;
  std::vector<vsk::KernelHandle> copies;  // the test's own handles to the copies started

 private:
  std::uint32_t lastSession = 0;
};

class SessionCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
    events.clear();
    waitTimeouts.clear();
    waitBefore = vsk::replaceWait(recordWait);
  }
  void TearDown() override {
    vsk::replaceWait(waitBefore);
    EXPECT_EQ(testing_support::killStrayStandIns(), 0) << "a TarviskCC.exe still ran";
  }

  std::string start(Child& child, const char* mode, int windows) {
    const std::string run = std::to_string(++runs);
    const std::string log = sandbox.path("log" + run + ".txt");
    EXPECT_TRUE(testing_support::startStandIn(child, binaryPath("TarviskCC.exe"), mode, windows,
                                              log, sandbox.path("ready" + run + ".txt")));
    return log;
  }

  testing_support::Sandbox sandbox{binaryPath("sandbox-copies")};
  int runs = 0;
  vsk::WaitFunction waitBefore = nullptr;
};

std::wstring systemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

TEST_F(SessionCopiesTest, ACopyInTheUsersSessionStopsItsControlCenterByRequest) {
  Child controlCenter;
  const std::string log = start(controlCenter, "quit", 2);
  RecordingLauncher launcher;
  ULONGLONG elapsed = 0;
  {
    testing_support::SessionSeam sessions(ServicesSession, {{controlCenter.id(), 1}});
    const ULONGLONG before = GetTickCount64();
    stopControlCenter(launcher);
    elapsed = GetTickCount64() - before;
  }
  ASSERT_EQ(launcher.starts.size(), 1u);
  const vsk::UserProcessStart& copy = launcher.starts.front();
  EXPECT_EQ(copy.applicationPath, launcher.program);
  EXPECT_EQ(copy.commandLine, L"\"" + launcher.program + L"\" /t");
  EXPECT_EQ(copy.desktop, L"winsta0\\default");
  EXPECT_EQ(copy.currentDirectory, systemFolder());
  EXPECT_TRUE(copy.hidden);
  EXPECT_EQ(events, (std::vector<std::string>{"token 1", "start 1", "wait"}));
  // One wait for the copy, bounded by its longest run.
  ASSERT_FALSE(waitTimeouts.empty());
  EXPECT_LE(waitTimeouts.front(), CopyLongestRunMs);
  EXPECT_GT(waitTimeouts.front(), CopyLongestRunMs - 500);

  // The copy ran, ended with 0, and the stand-in ended on its request before that: this run's
  // own stop came only after the copy had ended.
  ASSERT_EQ(launcher.copies.size(), 1u);
  EXPECT_EQ(WaitForSingleObject(launcher.copies.front().get(), 0), WAIT_OBJECT_0);
  DWORD copyExit = 99;
  GetExitCodeProcess(launcher.copies.front().get(), &copyExit);
  EXPECT_EQ(copyExit, 0u);
  ASSERT_TRUE(controlCenter.wait(0));
  EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);
  EXPECT_EQ(testing_support::requestsToOwnWindows(log).size(), 1u);
  EXPECT_LT(elapsed, 3000u) << "a control center that quits on the request takes no grace time";
}

TEST_F(SessionCopiesTest, TwoSessionsGetTwoCopiesStartedBeforeEitherIsWaitedFor) {
  Child one;
  Child two;
  start(one, "quit", 1);
  start(two, "quit", 1);
  RecordingLauncher launcher;
  {
    testing_support::SessionSeam sessions(ServicesSession, {{one.id(), 1}, {two.id(), 2}});
    stopControlCenter(launcher);
  }
  ASSERT_GE(events.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5),
            (std::vector<std::string>{"token 1", "start 1", "token 2", "start 2", "wait"}));
  EXPECT_EQ(launcher.copies.size(), 2u);
  for (const vsk::KernelHandle& copy : launcher.copies)
    EXPECT_EQ(WaitForSingleObject(copy.get(), 0), WAIT_OBJECT_0) << "returned before a copy";
  // Under Wine each copy sees both stand-ins (one session); each was asked and quit.
  ASSERT_TRUE(one.wait(0));
  ASSERT_TRUE(two.wait(0));
  EXPECT_EQ(one.exitCode(), testing_support::StandInQuitCode);
  EXPECT_EQ(two.exitCode(), testing_support::StandInQuitCode);
}

// Where no copy runs, the control center of the user's session is left as before: this run
// cannot see its windows (under Wine it can, so the stand-in ignores the requests), and it is
// neither waited for nor terminated.
TEST_F(SessionCopiesTest, WithoutACopyTheUsersControlCenterIsLeftRunning) {
  struct Row {
    const char* name;
    DWORD ownSession;
    vsk::SystemError tokenError;
    bool missingProgram;
    std::vector<std::string> events;
  };
  const Row rows[] = {
      {"a session without a user", ServicesSession, ERROR_NO_TOKEN, false, {"token 1"}},
      {"a run without the privilege",
       ServicesSession,
       ERROR_PRIVILEGE_NOT_HELD,
       false,
       {"token 1"}},
      {"a copy that cannot start",
       ServicesSession,
       vsk::NoSystemError,
       true,
       {"token 1", "start 1"}},
      // A copy runs in the user's session, as does an administrator's run there: no copies.
      {"a run in a user's session", 2, vsk::NoSystemError, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    Child controlCenter;
    start(controlCenter, "ignore", 1);
    RecordingLauncher launcher;
    launcher.tokenError = row.tokenError;
    if (row.missingProgram) launcher.program = widened(sandbox.path("absent\\tvsweep.exe"));
    ULONGLONG elapsed = 0;
    {
      testing_support::SessionSeam sessions(row.ownSession, {{controlCenter.id(), 1}});
      const ULONGLONG before = GetTickCount64();
      stopControlCenter(launcher);
      elapsed = GetTickCount64() - before;
    }
    // This run's own waits on the stand-in, after each request, are not the launcher's calls.
    std::vector<std::string> calls;
    for (const std::string& event : events)
      if (event != "wait") calls.push_back(event);
    EXPECT_EQ(calls, row.events);
    EXPECT_TRUE(launcher.copies.empty());
    EXPECT_TRUE(controlCenter.running());
    EXPECT_LT(elapsed, 2000u) << "a grace time for a program never asked";
    controlCenter.kill();
    controlCenter.wait(5000);
  }
}

TEST(SystemCopyLauncherTest, StartsThisProgramsOwnFile) {
  wchar_t own[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
  ASSERT_TRUE(length > 0 && length < MAX_PATH);
  EXPECT_EQ(systemCopyLauncher().programPath(), std::wstring(own, length));
}

}  // namespace
