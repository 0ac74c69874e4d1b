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

#include "framework/platform/core/Clock.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/processes/ProcessApi.h"
#include "framework/platform/processes/UserSessions.h"
#include "tests/support/Child.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScopedReplacement.h"
#include "tests/support/StandIn.h"
#include "tests/support/Wine.h"
#include "tests/tool/ClockSeam.h"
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

// What happened, in order: "token N", "start N", "wait copy" (a wait on a copy started),
// "wait" (one on anything else: the stand-in, by this run's own stop).
std::vector<std::string> events;
std::vector<std::uint32_t> copyWaits;  // the timeout of each wait on a copy
std::vector<std::uint32_t> ownWaits;   // and of each other wait
std::set<void*> copiesStarted;         // the handles of the copies, as the program holds them

bool recordWait(void* object, std::uint32_t timeoutMs) {
  if (timeoutMs > 0) {
    const bool onCopy = copiesStarted.count(object) > 0;
    events.push_back(onCopy ? "wait copy" : "wait");
    (onCopy ? copyWaits : ownWaits).push_back(timeoutMs);
  }
  return WaitForSingleObject(object, timeoutMs) == WAIT_OBJECT_0;
}

// The job a run as SYSTEM may be in, as the launcher answers for it (Wine has one session, so a
// real job there takes any copy): none; one that lets a child leave on request
// (JOB_OBJECT_LIMIT_BREAKAWAY_OK); one that lets every child leave silently and no child leave on
// request (JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK alone); one that lets none leave.
enum class Job { None, BreakawayOk, SilentBreakawayOnly, NoBreakaway };

// The system's launcher, but starting build/tvsweep.exe (or programPath), recording each call,
// answering the token request with tokenError when one is set, and failing a start as
// CreateProcessAsUserW does in the job: asking to break away needs JOB_OBJECT_LIMIT_BREAKAWAY_OK,
// and a copy that does not ask would join the job, which cannot hold a process of another
// session, unless the job lets it leave silently.
class RecordingLauncher final : public CopyLauncher {
 public:
  vsk::SystemResult<std::wstring> programPath() override { return {program, programError}; }
  vsk::SystemResult<vsk::KernelHandle> userToken(std::uint32_t session) override {
    events.push_back("token " + std::to_string(session));
    lastSession = session;
    if (tokenError != vsk::NoSystemError) return {vsk::KernelHandle(), tokenError};
    return systemCopyLauncher().userToken(session);
  }
  bool runsInJob() override { return job != Job::None; }
  vsk::SystemResult<vsk::KernelHandle> start(const vsk::KernelHandle& token,
                                             const vsk::UserProcessStart& start) override {
    events.push_back("start " + std::to_string(lastSession));
    starts.push_back(start);
    const bool leavesJob =
        start.breakAwayFromJob ? job == Job::BreakawayOk : job == Job::SilentBreakawayOnly;
    if (job != Job::None && !leavesJob) return {vsk::KernelHandle(), ERROR_ACCESS_DENIED};
    if (unreadableProgram) return {vsk::KernelHandle(), ERROR_ACCESS_DENIED};
    vsk::SystemResult<vsk::KernelHandle> copy = systemCopyLauncher().start(token, start);
    HANDLE own = nullptr;
    if (copy.ok() && DuplicateHandle(GetCurrentProcess(), copy.value.get(), GetCurrentProcess(),
                                     &own, 0, FALSE, DUPLICATE_SAME_ACCESS))
      copies.emplace_back(own);
    if (copy.ok()) copiesStarted.insert(copy.value.get());
    return copy;
  }

  std::wstring program = widened(binaryPath("tvsweep.exe"));
  vsk::SystemError programError = vsk::NoSystemError;
  vsk::SystemError tokenError = vsk::NoSystemError;
  bool unreadableProgram = false;  // the user may not read it: every start is denied
  Job job = Job::None;
  std::vector<vsk::UserProcessStart> starts;
  std::vector<vsk::KernelHandle> copies;  // the test's own handles to the copies started

 private:
  std::uint32_t lastSession = 0;
};

class SessionCopiesTest : public ::testing::Test {
 protected:
  SessionCopiesTest() {
    events.clear();
    copyWaits.clear();
    ownWaits.clear();
    copiesStarted.clear();
  }
  void SetUp() override {
    ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
  }
  void TearDown() override {
    EXPECT_EQ(testing_support::killStrayStandIns(), 0) << "a TarviskCC.exe still ran";
  }

  std::string start(Child& child, const char* mode, int windows) {
    const std::string run = std::to_string(++runs);
    const std::string log = sandbox.path("log" + run + ".txt");
    EXPECT_TRUE(testing_support::startStandIn(child, binaryPath("TarviskCC.exe"), mode, windows,
                                              log, sandbox.path("ready" + run + ".txt")));
    return log;
  }

  testing_support::ScopedReplacement<vsk::WaitFunction> waits{vsk::replaceWaitForTesting,
                                                              recordWait};
  testing_support::Sandbox sandbox{binaryPath("sandbox-copies")};
  int runs = 0;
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
  {
    testing_support::SessionSeam sessions(ServicesSession, {{controlCenter.id(), 1}});
    const testing_support::ScopedReplacement<CopyLauncher*> seam(replaceCopyLauncherForTesting,
                                                                 &launcher);
    stopControlCenter();
  }
  ASSERT_EQ(launcher.starts.size(), 1u);
  const vsk::UserProcessStart& copy = launcher.starts.front();
  EXPECT_EQ(copy.applicationPath, launcher.program);
  EXPECT_EQ(copy.commandLine, L"\"" + launcher.program + L"\" /t");
  EXPECT_EQ(copy.desktop, L"winsta0\\default");
  EXPECT_EQ(copy.currentDirectory, systemFolder());
  EXPECT_TRUE(copy.hidden);
  EXPECT_EQ(events, (std::vector<std::string>{"token 1", "start 1", "wait copy"}));
  // The wait for the copy lasts until it has ended, up to the cap, which is the copy's own bound.
  EXPECT_EQ(copyWaits, std::vector<std::uint32_t>{CopyWaitCapMs});

  // The copy ran, ended with 0, and the stand-in ended on its request before that: this run's
  // own stop came only after the copy had ended, and found nothing left to ask.
  ASSERT_EQ(launcher.copies.size(), 1u);
  EXPECT_EQ(WaitForSingleObject(launcher.copies.front().get(), 0), WAIT_OBJECT_0);
  DWORD copyExit = 99;
  GetExitCodeProcess(launcher.copies.front().get(), &copyExit);
  EXPECT_EQ(copyExit, 0u);
  ASSERT_TRUE(controlCenter.wait(0));
  EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);
  EXPECT_EQ(testing_support::requestsToOwnWindows(log).size(), 1u);
  EXPECT_TRUE(ownWaits.empty());
}

// Several copies are waited for against one deadline, so each later wait gets what is left of
// the cap: a copy that outlasts the old 11 s, simulated by a wait that says so, is still waited
// for to its end.
TEST_F(SessionCopiesTest, TheWaitForCopiesLastsUntilEachHasEnded) {
  vsk::KernelHandle first(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  vsk::KernelHandle second(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::vector<vsk::KernelHandle> copies;
  copies.push_back(std::move(first));
  copies.push_back(std::move(second));
  copiesStarted = {copies[0].get(), copies[1].get()};
  // Each "copy" takes 12 s: it ends within a wait of at least that long.
  testing_support::ScopedReplacement<vsk::WaitFunction> slowCopies(
      vsk::replaceWaitForTesting, [](void* object, std::uint32_t timeoutMs) {
        copyWaits.push_back(timeoutMs);
        const bool ended = timeoutMs >= 12000;
        if (ended) SetEvent(object);
        return ended;
      });
  waitForCopies(copies, CopyWaitCapMs);
  ASSERT_EQ(copyWaits.size(), 2u);
  for (std::uint32_t timeout : copyWaits) {
    EXPECT_GE(timeout, 12000u);
    EXPECT_LE(timeout, CopyWaitCapMs);
  }
  for (const vsk::KernelHandle& copy : copies)
    EXPECT_EQ(WaitForSingleObject(copy.get(), 0), WAIT_OBJECT_0);
}

// The cap bounds the wait for all copies together, not each one: copies that hang (events that
// are never set) are waited for until one deadline. Through the clock: each wait lets its whole
// time pass on a clock of the test's, so the first copy's wait uses up the cap and the others only
// look.
TEST_F(SessionCopiesTest, HangingCopiesAreWaitedForUntilOneDeadlineForAll) {
  std::vector<vsk::KernelHandle> copies;
  for (int i = 0; i < 3; ++i) copies.emplace_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const testing_support::TestTime time;
  testing_support::ScopedReplacement<vsk::WaitFunction> hangingCopies(
      vsk::replaceWaitForTesting, [](void*, std::uint32_t timeoutMs) {
        copyWaits.push_back(timeoutMs);
        testing_support::TestTime::advance(timeoutMs);
        return false;
      });
  constexpr std::uint32_t Cap = 600;
  waitForCopies(copies, Cap);
  EXPECT_EQ(copyWaits, (std::vector<std::uint32_t>{Cap, 0, 0})) << "each copy was given the cap";
}

TEST_F(SessionCopiesTest, TwoSessionsGetTwoCopiesStartedBeforeEitherIsWaitedFor) {
  Child one;
  Child two;
  start(one, "quit", 1);
  start(two, "quit", 1);
  RecordingLauncher launcher;
  {
    testing_support::SessionSeam sessions(ServicesSession, {{one.id(), 1}, {two.id(), 2}});
    const testing_support::ScopedReplacement<CopyLauncher*> seam(replaceCopyLauncherForTesting,
                                                                 &launcher);
    stopControlCenter();
  }
  ASSERT_GE(events.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 6),
            (std::vector<std::string>{"token 1", "start 1", "token 2", "start 2", "wait copy",
                                      "wait copy"}));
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
// neither waited for nor terminated. A start refused with access denied is tried once more
// without the break-away only when it asked for one: Windows refuses a break-away that the job
// does not allow with the same error as a program that the user may not read, so that second
// start is tried for either (and fails again for the second).
TEST_F(SessionCopiesTest, WithoutACopyTheUsersControlCenterIsLeftRunning) {
  struct Row {
    const char* name;
    DWORD ownSession;
    vsk::SystemError tokenError;
    bool missingProgram;
    bool unreadableProgram;
    Job job;
    std::vector<std::string> events;
  };
  const Row rows[] = {
      {"a session without a user",
       ServicesSession,
       ERROR_NO_TOKEN,
       false,
       false,
       Job::None,
       {"token 1"}},
      {"a run without the privilege",
       ServicesSession,
       ERROR_PRIVILEGE_NOT_HELD,
       false,
       false,
       Job::None,
       {"token 1"}},
      {"a copy that cannot start",
       ServicesSession,
       vsk::NoSystemError,
       true,
       false,
       Job::None,
       {"token 1", "start 1"}},
      // Only a denied start is tried again.
      {"a copy that cannot start, from a job",
       ServicesSession,
       vsk::NoSystemError,
       true,
       false,
       Job::BreakawayOk,
       {"token 1", "start 1"}},
      {"a program the user may not read",
       ServicesSession,
       vsk::NoSystemError,
       false,
       true,
       Job::None,
       {"token 1", "start 1"}},
      {"a program the user may not read, from a job",
       ServicesSession,
       vsk::NoSystemError,
       false,
       true,
       Job::BreakawayOk,
       {"token 1", "start 1", "start 1"}},
      // The deployment agent's job forbids breaking away: the copy's start fails, with the
      // request to break away and without it.
      {"a job that forbids breaking away",
       ServicesSession,
       vsk::NoSystemError,
       false,
       false,
       Job::NoBreakaway,
       {"token 1", "start 1", "start 1"}},
      // A copy runs in the user's session, as does an administrator's run there: no copies.
      {"a run in a user's session", 2, vsk::NoSystemError, false, false, Job::None, {}},
      // Unread, it is no session 0: the run starts no copies, as one in a user's session.
      {"a run whose own session cannot be read",
       testing_support::UnreadableSession,
       vsk::NoSystemError,
       false,
       false,
       Job::None,
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    Child controlCenter;
    start(controlCenter, "ignore", 1);
    RecordingLauncher launcher;
    launcher.tokenError = row.tokenError;
    if (row.missingProgram) launcher.program = widened(sandbox.path("absent\\tvsweep.exe"));
    launcher.unreadableProgram = row.unreadableProgram;
    launcher.job = row.job;
    ownWaits.clear();
    {
      testing_support::SessionSeam sessions(row.ownSession, {{controlCenter.id(), 1}});
      const testing_support::ScopedReplacement<CopyLauncher*> seam(replaceCopyLauncherForTesting,
                                                                   &launcher);
      stopControlCenter();
    }
    // This run's own waits on the stand-in, after each request, are not the launcher's calls.
    std::vector<std::string> calls;
    for (const std::string& event : events)
      if (event != "wait") calls.push_back(event);
    EXPECT_EQ(calls, row.events);
    EXPECT_TRUE(launcher.copies.empty());
    EXPECT_TRUE(controlCenter.running());
    // Only the waits after this run's own requests: no copy to wait for, no grace time.
    for (std::uint32_t timeout : ownWaits) EXPECT_EQ(timeout, RequestSpacingMs);
    controlCenter.kill();
    controlCenter.wait(5000);
  }
}

// A copy asks to break away only from inside a job. A job that lets children leave only silently
// refuses the request (the flag needs JOB_OBJECT_LIMIT_BREAKAWAY_OK) and lets a copy that does not
// ask leave all the same, so the copy is started once more without it; a job in session 0 cannot
// take a copy for another session, so that start can never put the copy into the job. Only
// Windows shows the job's refusals (Wine lets the request pass in a job that lets children leave
// only silently, seen here); the launcher answers for them here.
TEST_F(SessionCopiesTest, ACopyLeavesTheRunsJobAsTheJobAllows) {
  struct Row {
    const char* name;
    Job job;
    std::vector<bool> breakAways;  // of each start, in order
  };
  const Row rows[] = {
      {"no job", Job::None, {false}},
      {"a job that lets a child break away", Job::BreakawayOk, {true}},
      {"a job that lets children leave only silently", Job::SilentBreakawayOnly, {true, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Child controlCenter;
    const std::string log = start(controlCenter, "quit", 1);
    RecordingLauncher launcher;
    launcher.job = row.job;
    {
      testing_support::SessionSeam sessions(ServicesSession, {{controlCenter.id(), 1}});
      const testing_support::ScopedReplacement<CopyLauncher*> seam(replaceCopyLauncherForTesting,
                                                                   &launcher);
      stopControlCenter();
    }
    std::vector<bool> breakAways;
    for (const vsk::UserProcessStart& copy : launcher.starts)
      breakAways.push_back(copy.breakAwayFromJob);
    EXPECT_EQ(breakAways, row.breakAways);
    ASSERT_EQ(launcher.copies.size(), 1u);
    ASSERT_TRUE(controlCenter.wait(5000)) << "no copy stopped it";
    EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);
  }
}

// Jobs as far as Wine has them: copy_starter puts itself into a job of its own and then starts a
// real copy as a run in session 0 does. That a copy for another session cannot start inside the
// job at all, so that breaking away is what lets it start, only Windows shows.
TEST(CopyJobTest, ACopyLeavesTheRunsJobOrDoesNotStart) {
  struct Row {
    const char* job;
    DWORD exitCode;  // copy_starter's: the copy's own 0, or 91 for a copy that did not start
  };
  const Row rows[] = {
      {"breakaway", 0},
      {"nobreakaway", 91},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.job);
    const testing_support::ChildResult result = testing_support::runChild(
        testing_support::quoted(binaryPath("copy_starter.exe")) + " " +
        testing_support::quoted(binaryPath("tvsweep.exe")) + " " + row.job);
    EXPECT_EQ(result.exitCode, row.exitCode) << "93: the copy was started inside the job";
  }
}

TEST(SystemCopyLauncherTest, StartsThisProgramsOwnFile) {
  wchar_t own[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
  ASSERT_TRUE(length > 0 && length < MAX_PATH);
  const vsk::SystemResult<std::wstring> program = systemCopyLauncher().programPath();
  EXPECT_EQ(program.error, vsk::NoSystemError);
  EXPECT_EQ(program.value, std::wstring(own, length));
}

}  // namespace
