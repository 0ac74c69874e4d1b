// The process record and the control-center shutdown against real second processes: the
// stand-in TarviskCC.exe (under its own name and copies under others), and a probe program that
// uses the record from its own process.

#include "framework/platform/processes/ProcessApi.h"
#include "framework/platform/processes/Processes.h"
#include "tool/ControlCenter.h"
#include "tool/Process.h"

#include "framework/app/Application.h"
#include "framework/app/TearDown.h"
#include "framework/platform/core/Clock.h"
#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/files/ModuleFileName.h"
#include "tests/support/Child.h"
#include "tests/support/PlantedDll.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScopedReplacement.h"
#include "tests/support/StandIn.h"
#include "tests/support/Wine.h"
#include "tests/tool/ClockSeam.h"
#include "tests/tool/ProcessApiSeam.h"
#include "tests/tool/SessionSeam.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testing_support::binaryPath;
using testing_support::Child;
using testing_support::ChildOptions;
using testing_support::pathExists;
using testing_support::runChild;
using testing_support::Sandbox;

using testing_support::processesNamed;

using testing_support::ClockSeam;
using testing_support::lookInsteadOfWaiting;
using testing_support::waitForReal;
using testing_support::WaitTaken;

constexpr int Quit = RequestKindQuit;

constexpr DWORD QuitCode = testing_support::StandInQuitCode;

// The requests the stand-in logged, all or only those of its own windows. The system gives a
// program top-level windows of its own making too (the default IME window), which are asked like
// any other.
std::vector<std::string> linesOf(const std::string& path, bool ownWindowsOnly = false) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!ownWindowsOnly || line.rfind("0 ", 0) != 0) lines.push_back(line);
  return lines;
}

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(processesNamed("TarviskCC.exe").empty()) << "stray"; }

  void TearDown() override {
    // Every stand-in a test started must be gone by now; one left over is a fault of the test
    // (or of the code, when it should have ended) and is killed here.
    EXPECT_EQ(testing_support::killStrayStandIns(), 0) << "a TarviskCC.exe still ran";
  }

  // The stand-in's path, under its own name or copied into the sandbox under another.
  std::string standIn(const std::string& copyAs = "") {
    if (copyAs.empty()) return binaryPath("TarviskCC.exe");
    std::string folder = "copy" + std::to_string(++copyCount);
    sandbox.makeFolder(folder);
    std::string path = sandbox.path(folder + "\\" + copyAs);
    EXPECT_TRUE(CopyFileA(binaryPath("TarviskCC.exe").c_str(), path.c_str(), FALSE));
    return path;
  }

  // Starts a stand-in and waits until its windows exist; returns its log's path.
  std::string start(Child& child, const std::string& program, const char* mode, int windows) {
    std::string run = std::to_string(++runCount);
    std::string log = sandbox.path("log" + run + ".txt");
    std::string ready = sandbox.path("ready" + run + ".txt");
    EXPECT_TRUE(testing_support::startStandIn(child, program, mode, windows, log, ready))
        << program << " " << mode;
    return log;
  }

  Sandbox sandbox{binaryPath("sandbox-process")};
  int copyCount = 0;
  int runCount = 0;
};

TEST_F(ProcessTest, NothingHappensWithoutTheControlCenter) {
  Child other;
  std::string log = start(other, standIn("TarviskCC2.exe"), "ignore", 1);

  Process process;
  process.setImageName("TarviskCC.exe");
  EXPECT_FALSE(process.find());
  EXPECT_FALSE(process.postToWindows(Quit));
  EXPECT_FALSE(process.terminate());
  EXPECT_EQ(process.getProcessId(), -1);

  {
    ClockSeam seam(waitForReal);
    stopControlCenter();
    EXPECT_TRUE(ClockSeam::waits().empty()) << "waited for a program that is not there";
    EXPECT_TRUE(ClockSeam::pauses().empty()) << "paused for a program that is not there";
  }
  EXPECT_TRUE(other.running());
  EXPECT_TRUE(linesOf(log).empty());
}

TEST_F(ProcessTest, FindMatchesTheFileNameWithoutRegardToCase) {
  Child controlCenter;
  start(controlCenter, standIn("tarviskcc.EXE"), "ignore", 1);

  struct Row {
    const char* imageName;
    bool found;
  };
  const Row rows[] = {
      {"TarviskCC.exe", true},
      {"TARVISKCC.exe", true},
      {"C:\\Program Files\\Tarvisk\\TarviskCC.exe", true},
      {"TarviskCC", false},
      {"arviskCC.exe", false},
      {"TarviskCC.exe.old", false},
      {"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.imageName);
    Process process;
    process.setImageName(row.imageName);
    EXPECT_EQ(process.find(), row.found);
    EXPECT_EQ(process.getProcessId(), row.found ? std::int64_t{controlCenter.id()} : -1);
  }
}

// A process list whose walk breaks off right after the entry of one process, through the table:
// the system's Process32FirstW and Process32NextW until that entry has been handed out, then a
// failure with an error other than the walk's end (ERROR_NO_MORE_FILES). Wine's walks never fail.
class BrokenWalk {
 public:
  explicit BrokenWalk(DWORD lastId)
      : seam([lastId](vsk::ProcessApi& table) {
          lastRead = lastId;
          realFirst = table.process32First;
          realNext = table.process32Next;
          table.process32First = first;
          table.process32Next = next;
        }) {}
  const vsk::ProcessApi& table() const { return seam.table(); }
  // Whether a walk has broken off since the seam was made.
  static bool broke() { return breaks > 0; }

 private:
  static BOOL WINAPI first(HANDLE snapshot, PROCESSENTRY32W* entry) {
    return passedLast(realFirst(snapshot, entry), *entry);
  }
  static BOOL WINAPI next(HANDLE snapshot, PROCESSENTRY32W* entry) {
    if (lastWasRead) {
      ++breaks;
      SetLastError(ERROR_INVALID_DATA);
      return FALSE;
    }
    return passedLast(realNext(snapshot, entry), *entry);
  }
  static BOOL passedLast(BOOL read, const PROCESSENTRY32W& entry) {
    lastWasRead = read && entry.th32ProcessID == lastRead;
    return read;
  }

  static inline DWORD lastRead = 0;
  static inline bool lastWasRead = false;
  static inline int breaks = 0;
  static inline vsk::ProcessApi::Process32Fn realFirst = nullptr;
  static inline vsk::ProcessApi::Process32Fn realNext = nullptr;
  testing_support::ProcessApiSeam seam;
};

// The processes read before the break are searched: a control center among them is found, its
// session is one to start a copy in, and the stop reaches it.
TEST_F(ProcessTest, AProcessListThatBreaksOffIsSearchedAsFarAsItWasRead) {
  Child controlCenter;
  std::string log = start(controlCenter, standIn(), "quit", 1);
  DWORD ownSession = 0;
  ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &ownSession));
  BrokenWalk broken(controlCenter.id());

  vsk::SystemResult<std::vector<vsk::ProcessEntry>> listed = vsk::listProcesses(broken.table());
  ASSERT_TRUE(BrokenWalk::broke());
  EXPECT_EQ(listed.error, static_cast<vsk::SystemError>(ERROR_INVALID_DATA));
  ASSERT_FALSE(listed.value.empty());
  EXPECT_EQ(listed.value.back().id, controlCenter.id());

  Process process;
  process.setImageName("TarviskCC.exe");
  EXPECT_TRUE(process.find());
  EXPECT_EQ(process.getProcessId(), std::int64_t{controlCenter.id()});
  EXPECT_EQ(sessionsRunning("TarviskCC.exe"), std::vector<std::uint32_t>{ownSession});

  stopControlCenter();
  ASSERT_TRUE(controlCenter.wait(0));
  EXPECT_EQ(controlCenter.exitCode(), QuitCode);
  EXPECT_EQ(linesOf(log).size(), 1u);
}

TEST_F(ProcessTest, EachRequestKindPostsItsMessageAndOtherKindsAreRefused) {
  Child controlCenter;
  std::string log = start(controlCenter, standIn(), "ignore", 1);

  struct Row {
    int kind;
    const char* line;  // what the window received; nullptr: nothing posted, and false
  };
  const Row rows[] = {
      {0, "1 WM_CLOSE 0"}, {1, "1 WM_CLOSE 0"}, {2, "1 WM_SYSCOMMAND F060"},
      {3, "1 WM_QUIT 0"},  {-1, nullptr},       {4, nullptr},
      {0x12, nullptr},
  };
  std::size_t received = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    Process process;
    process.setImageName("TarviskCC.exe");
    // True: the program still runs after its one window was asked.
    EXPECT_EQ(process.postToWindows(row.kind), row.line != nullptr);
    if (row.line != nullptr) ++received;
    // A request refused before any post leaves nothing for the stand-in to log; one posted is
    // logged as the stand-in handles it, which on a loaded machine may come late.
    testing_support::waitUntilLogged(controlCenter,
                                     [&] { return linesOf(log, true).size() >= received; });
    std::vector<std::string> lines = linesOf(log, true);
    ASSERT_EQ(lines.size(), received);
    if (row.line != nullptr) {
      EXPECT_EQ(lines.back(), row.line);
    }
  }
}

// After each request the record waits on the process, through the one clock, for up to
// RequestSpacingMs: with that wait only looking, each window asked of a program that keeps
// running costs one unfinished wait, and nothing pauses. (The end-to-end tests wait for real.)
TEST_F(ProcessTest, EachRequestIsFollowedByOneWaitForTheProgramsEnd) {
  Child controlCenter;
  std::string log = start(controlCenter, standIn(), "ignore", 3);
  bool allAsked = false;
  {
    ClockSeam seam(lookInsteadOfWaiting);
    Process process;
    process.setImageName("TarviskCC.exe");
    allAsked = process.postToWindows(Quit);
    EXPECT_TRUE(ClockSeam::pauses().empty());
  }
  EXPECT_TRUE(allAsked);
  // The stand-in logs each request as it handles it.
  testing_support::waitUntilLogged(
      controlCenter, [&] { return linesOf(log).size() >= ClockSeam::waits().size(); });
  EXPECT_GE(linesOf(log, true).size(), 3u);
  EXPECT_EQ(ClockSeam::waits(),
            std::vector<WaitTaken>(linesOf(log).size(), WaitTaken{RequestSpacingMs, false}));
  controlCenter.kill();
  controlCenter.wait(5000);
}

// A program that ends 30 ms after the request ends the wait that followed it, and its other
// windows are not asked.
TEST_F(ProcessTest, TheWaitAfterARequestEndsWithTheProgramAndNoRequestFollows) {
  Child controlCenter;
  std::string log = start(controlCenter, standIn(), "quit", 3);
  ClockSeam seam(waitForReal);
  Process process;
  process.setImageName("TarviskCC.exe");
  EXPECT_FALSE(process.postToWindows(Quit));
  EXPECT_EQ(ClockSeam::waits(), (std::vector<WaitTaken>{{RequestSpacingMs, true}}));
  EXPECT_TRUE(ClockSeam::pauses().empty());
  ASSERT_TRUE(controlCenter.wait(0));
  EXPECT_EQ(controlCenter.exitCode(), QuitCode);
  EXPECT_EQ(linesOf(log).size(), 1u);
}

TEST_F(ProcessTest, ProgramWithoutWindowsStillRunsAfterTheRequests) {
  Child controlCenter;
  std::string log = start(controlCenter, standIn(), "nowindow", 0);

  Process process;
  process.setImageName("TarviskCC.exe");
  EXPECT_TRUE(process.postToWindows(Quit));
  EXPECT_EQ(process.getProcessId(), controlCenter.id());
  EXPECT_TRUE(linesOf(log).empty());
}

// A program that ignores the requests: a wait of RequestSpacingMs after each request, then the
// grace time as one wait and the termination's, each recorded and taken. Every window was asked
// before the termination.
TEST_F(ProcessTest, StopWaitsAfterEachRequestThenForTheGraceTimeAndTerminates) {
  Child controlCenter;
  std::string log = start(controlCenter, standIn(), "ignore", 2);
  std::vector<WaitTaken> waits;
  {
    ClockSeam seam(waitForReal);
    stopControlCenter();
    waits = ClockSeam::waits();
    EXPECT_TRUE(ClockSeam::pauses().empty());
  }
  // Gone when the stop returns. (Wine ends a terminated process at once; on Windows the stop
  // waits for the termination to finish: see TerminateReturnsOnceTheTerminationHasFinished.)
  ASSERT_TRUE(controlCenter.wait(0));
  EXPECT_EQ(controlCenter.exitCode(), 0u);  // terminated, not ended by itself
  // One wait per window asked (its two, and those the system made for it) and the grace time,
  // none of them ended by the program; the termination's ended with it.
  ASSERT_GE(waits.size(), 4u);
  std::vector<std::uint32_t> timeouts;
  for (const WaitTaken& wait : waits) timeouts.push_back(wait.timeoutMs);
  std::vector<std::uint32_t> expected(waits.size() - 2, RequestSpacingMs);
  expected.push_back(ControlCenterGraceMs);
  expected.push_back(TerminationWaitMs);
  EXPECT_EQ(timeouts, expected);
  for (std::size_t i = 0; i + 1 < waits.size(); ++i) EXPECT_FALSE(waits[i].signalled) << i;
  EXPECT_TRUE(waits.back().signalled);
  std::set<std::string> lines;
  for (const std::string& line : linesOf(log, true)) lines.insert(line);
  EXPECT_EQ(lines, (std::set<std::string>{"1 WM_QUIT 0", "2 WM_QUIT 0"}));
}

// The requests of one run stop once RequestTimeBoundMs have passed, over all windows and
// desktops: the program then counts as one that ignores them, and gets the grace time and the
// termination. Through the clock: each wait only looks and moves a clock of the test's on by a
// second, so the bound is reached after ten requests, of a program with thirty windows.
bool lookAndLetASecondPass(void* object, std::uint32_t timeoutMs) {
  testing_support::TestTime::advance(1000);
  return lookInsteadOfWaiting(object, timeoutMs);
}

TEST_F(ProcessTest, RequestsStopOnceTheirTimeIsUpAndTheProgramIsTerminated) {
  Child controlCenter;
  const std::string log = start(controlCenter, standIn(), "ignore", 30);
  std::vector<std::uint32_t> timeouts;
  {
    testing_support::TestTime time;
    ClockSeam seam(lookAndLetASecondPass);
    stopControlCenter();
    timeouts = ClockSeam::timeouts();
  }
  ASSERT_TRUE(controlCenter.wait(5000));
  EXPECT_EQ(controlCenter.exitCode(), 0u);  // terminated
  std::vector<std::uint32_t> expected(RequestTimeBoundMs / 1000, RequestSpacingMs);
  expected.push_back(ControlCenterGraceMs);
  expected.push_back(TerminationWaitMs);
  EXPECT_EQ(timeouts, expected);
  EXPECT_LE(linesOf(log).size(), RequestTimeBoundMs / 1000);
}

// A program that ends 850 ms after the request, after the wait that followed it: the grace time
// ends with it, and no termination follows.
TEST_F(ProcessTest, StopLetsAProgramThatIsEndingEndByItself) {
  Child controlCenter;
  start(controlCenter, standIn(), "late", 1);
  std::vector<WaitTaken> waits;
  {
    ClockSeam seam(waitForReal);
    stopControlCenter();
    waits = ClockSeam::waits();
  }
  ASSERT_TRUE(controlCenter.wait(0));
  EXPECT_EQ(controlCenter.exitCode(), QuitCode);
  ASSERT_GE(waits.size(), 2u);
  EXPECT_EQ(waits.back(), (WaitTaken{ControlCenterGraceMs, true}));
  for (std::size_t i = 0; i + 1 < waits.size(); ++i)
    EXPECT_EQ(waits[i], (WaitTaken{RequestSpacingMs, false})) << i;
}

TEST_F(ProcessTest, ProcessThatEndedWithExitCode259CountsAsRunning) {
  Child ended;
  ASSERT_TRUE(ended.start(testing_support::quoted(standIn()) + " exit259 0 - -"));
  // The child keeps its handle open, so the id cannot pass to another process meanwhile.
  ASSERT_TRUE(ended.wait(5000));
  ASSERT_EQ(ended.exitCode(), STILL_ACTIVE);

  Process process("TarviskCC.exe", ended.id());
  EXPECT_TRUE(process.isRunning());
  // Termination looks at the process object itself and leaves an ended process alone.
  EXPECT_FALSE(process.terminate());
}

// The exit code alone would take a program that ended with code 259 for one still running; the
// wait on its handle tells that it has ended, so no request follows the one that ended it, and it
// gets neither the grace time nor a termination.
TEST_F(ProcessTest, StopEndsWithAProgramThatEndedWithExitCode259) {
  Child controlCenter;
  std::string log = start(controlCenter, standIn(), "quit259", 3);
  std::vector<WaitTaken> waits;
  {
    ClockSeam seam(waitForReal);
    stopControlCenter();
    waits = ClockSeam::waits();
  }
  ASSERT_TRUE(controlCenter.wait(0));
  EXPECT_EQ(controlCenter.exitCode(), STILL_ACTIVE);  // ended by itself, not terminated (0)
  EXPECT_EQ(waits, (std::vector<WaitTaken>{{RequestSpacingMs, true}}));
  EXPECT_EQ(linesOf(log).size(), 1u);
}

TEST_F(ProcessTest, TerminateActsOnlyOnAProcessWithTheImageNameLookedFor) {
  Child other;
  start(other, standIn("Other.exe"), "ignore", 1);

  // As if the control center had ended and its id passed on.
  Process process("TarviskCC.exe", other.id());
  EXPECT_FALSE(process.terminate());
  EXPECT_TRUE(other.running());

  Process right("OTHER.EXE", other.id());
  EXPECT_TRUE(right.terminate());
  EXPECT_TRUE(other.wait(5000));
  EXPECT_EQ(other.exitCode(), 0u);
}

// Every opening of a process, with the rights asked; those of refusedId are refused, as Windows
// refuses a protected process or one of another user's. Wine checks no access between processes,
// so the test reads back what was asked and stands in for the refusal.
struct Opening {
  DWORD access;
  DWORD id;
};
std::vector<Opening> openings;
DWORD refusedId = 0;

HANDLE WINAPI recordOpening(DWORD access, BOOL inherit, DWORD id) {
  openings.push_back({access, id});
  if (id == refusedId) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return OpenProcess(access, inherit, id);
}

std::vector<DWORD> rightsAskedOf(DWORD id) {
  std::vector<DWORD> asked;
  for (const Opening& opening : openings)
    if (opening.id == id) asked.push_back(opening.access);
  return asked;
}

// The held handle asks for the limited query right and SYNCHRONIZE alone (granted also across
// integrity levels), the termination's handle for the terminate right alone, opened last.
TEST_F(ProcessTest, EachHandleAsksForTheLeastRightsItsCallsNeed) {
  Child controlCenter;
  start(controlCenter, standIn(), "ignore", 1);
  openings.clear();
  refusedId = 0;
  {
    testing_support::ScopedReplacement<vsk::OpenProcessFunction> open(
        vsk::replaceOpenProcessForTesting, recordOpening);
    ClockSeam clock(lookInsteadOfWaiting);
    stopControlCenter();
  }
  ASSERT_TRUE(controlCenter.wait(5000));
  EXPECT_EQ(controlCenter.exitCode(), 0u);  // terminated
  const std::vector<DWORD> asked = rightsAskedOf(controlCenter.id());
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked.back(), static_cast<DWORD>(PROCESS_TERMINATE));
  for (std::size_t i = 0; i + 1 < asked.size(); ++i)
    EXPECT_EQ(asked[i], static_cast<DWORD>(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION)) << i;
}

// One that cannot be opened at all counts as ended: it gets one request at most, then neither a
// grace time nor a termination.
TEST_F(ProcessTest, OneThatCannotBeOpenedGetsOneRequestAndIsLeftRunning) {
  Child controlCenter;
  const std::string log = start(controlCenter, standIn(), "ignore", 3);
  openings.clear();
  refusedId = controlCenter.id();
  std::vector<std::uint32_t> timeouts;
  {
    testing_support::ScopedReplacement<vsk::OpenProcessFunction> open(
        vsk::replaceOpenProcessForTesting, recordOpening);
    ClockSeam clock(lookInsteadOfWaiting);
    stopControlCenter();
    timeouts = ClockSeam::timeouts();
  }
  EXPECT_TRUE(controlCenter.running());
  EXPECT_TRUE(timeouts.empty()) << "waited for a program that cannot be watched";
  for (DWORD access : rightsAskedOf(controlCenter.id()))
    EXPECT_NE(access, static_cast<DWORD>(PROCESS_TERMINATE)) << "a termination was tried";
  testing_support::waitUntilLogged(controlCenter, [&] { return !linesOf(log).empty(); });
  EXPECT_EQ(linesOf(log).size(), 1u);
  controlCenter.kill();
  controlCenter.wait(5000);
}

// The test program itself runs in session 1 (see SessionSeam.h).
constexpr DWORD CallerSession = 1;
constexpr DWORD Unreadable = testing_support::UnreadableSession;

TEST_F(ProcessTest, FindPrefersAMatchInTheCallersSession) {
  Child one;
  Child two;
  start(one, standIn(), "ignore", 1);
  start(two, standIn(), "ignore", 1);
  // Which of the two comes first in the snapshot is the system's choice.
  Process plain;
  plain.setImageName("TarviskCC.exe");
  ASSERT_TRUE(plain.find());
  const DWORD first = static_cast<DWORD>(plain.getProcessId());
  const DWORD second = first == one.id() ? two.id() : one.id();

  struct Row {
    const char* name;
    DWORD firstSession;
    DWORD secondSession;
    DWORD found;
  };
  const Row rows[] = {
      {"the first is another session's", 2, CallerSession, second},
      {"the first is the caller's", CallerSession, 2, first},
      {"both the caller's", CallerSession, CallerSession, first},
      {"none the caller's: the first anywhere", 2, 0, first},
      {"an unreadable session counts as another", Unreadable, CallerSession, second},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::SessionSeam seam(CallerSession,
                                      {{first, row.firstSession}, {second, row.secondSession}});
    Process process;
    process.setImageName("TarviskCC.exe");
    EXPECT_TRUE(process.find());
    EXPECT_EQ(process.getProcessId(), std::int64_t{row.found});
    EXPECT_EQ(process.inCallerSession(),
              (row.found == first ? row.firstSession : row.secondSession) == CallerSession);
  }
}

TEST_F(ProcessTest, TerminateNeverEndsAProcessOfAnotherSession) {
  struct Row {
    const char* name;
    DWORD session;
    bool terminated;
  };
  const Row rows[] = {
      {"the caller's session", CallerSession, true},
      {"another session", 0, false},
      {"a session that cannot be read", Unreadable, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Child controlCenter;
    start(controlCenter, standIn(), "ignore", 1);
    testing_support::SessionSeam seam(CallerSession, {{controlCenter.id(), row.session}});
    Process process;
    process.setImageName("TarviskCC.exe");
    ASSERT_TRUE(process.find());
    EXPECT_EQ(process.terminate(), row.terminated);
    EXPECT_EQ(controlCenter.wait(0), row.terminated);
  }
}

TEST_F(ProcessTest, StopAsksAndEndsOnlyTheControlCenterOfTheCallersSession) {
  Child one;
  Child two;
  std::string oneLog = start(one, standIn(), "ignore", 1);
  std::string twoLog = start(two, standIn(), "ignore", 1);

  // Only the one of another session runs: it is not waited for, nor terminated. (Under Wine its
  // windows are on the caller's desktop all the same and get the request; on Windows they are
  // out of reach.)
  {
    testing_support::SessionSeam seam(CallerSession, {{one.id(), 2}, {two.id(), 2}});
    ClockSeam clock(waitForReal);
    stopControlCenter();
    for (std::uint32_t timeout : ClockSeam::timeouts())
      EXPECT_EQ(timeout, RequestSpacingMs) << "a grace time or a termination for one never asked";
    EXPECT_TRUE(one.running());
    EXPECT_TRUE(two.running());
  }

  // Beside one of the caller's session, that one is asked and ended, and the other not touched.
  std::size_t oneAsked = linesOf(oneLog).size();
  {
    testing_support::SessionSeam seam(CallerSession, {{one.id(), 2}, {two.id(), CallerSession}});
    stopControlCenter();
    EXPECT_TRUE(two.wait(0));
    EXPECT_EQ(two.exitCode(), 0u);  // it ignored the request and was terminated
    EXPECT_TRUE(one.running());
    EXPECT_EQ(linesOf(oneLog).size(), oneAsked);
  }
}

// A termination that finishes only some time after TerminateProcess has returned, as on Windows,
// through the table: Wine ends a terminated process at once and cannot show it. The stand-in for
// TerminateProcess leaves the real one to a thread that waits delayMs first (INFINITE: never).
class LateTermination {
 public:
  explicit LateTermination(DWORD delayMs) { lateByMs = delayMs; }
  LateTermination(const LateTermination&) = delete;
  LateTermination& operator=(const LateTermination&) = delete;
  // The worker ends before the entry is put back.
  ~LateTermination() {
    if (worker.joinable()) worker.join();
  }

 private:
  static BOOL WINAPI startTermination(HANDLE process, UINT exitCode) {
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
      return FALSE;
    worker = std::thread([copy, exitCode] {
      vsk::KernelHandle owned(copy);
      if (lateByMs == INFINITE) return;
      Sleep(lateByMs);
      TerminateProcess(owned.get(), exitCode);
    });
    return TRUE;
  }

  static inline DWORD lateByMs = 0;
  static inline std::thread worker;
  testing_support::ProcessApiSeam entry{
      [](vsk::ProcessApi& table) { table.terminateProcess = startTermination; }};
};

// The wait after TerminateProcess is the one of TerminationWaitMs on the held handle, recorded:
// it ends with the termination, or runs out (not taken here) when the termination never finishes.
TEST_F(ProcessTest, TerminateReturnsOnceTheTerminationHasFinished) {
  struct Row {
    const char* name;
    DWORD delayMs;
    vsk::WaitFunction wait;
    bool goneOnReturn;
  };
  const Row rows[] = {
      {"finishes 300 ms later", 300, waitForReal, true},
      {"does not finish: the wait runs out", INFINITE, lookInsteadOfWaiting, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Child controlCenter;
    start(controlCenter, standIn(), "ignore", 1);
    LateTermination late(row.delayMs);
    Process process;
    process.setImageName("TarviskCC.exe");
    ASSERT_TRUE(process.find());
    ClockSeam clock(row.wait);
    EXPECT_TRUE(process.terminate());
    EXPECT_EQ(controlCenter.wait(0), row.goneOnReturn);
    EXPECT_EQ(ClockSeam::waits(), (std::vector<WaitTaken>{{TerminationWaitMs, row.goneOnReturn}}));
  }
}

BOOL WINAPI refuseImagePath(HANDLE, DWORD, LPWSTR, PDWORD) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// An image path that cannot be read, through the table (Wine reads every one): the program is
// asked, but the termination cannot tell it from a process that was given its id, and leaves it.
TEST_F(ProcessTest, OneWhoseImagePathCannotBeReadIsAskedButNeverTerminated) {
  Child controlCenter;
  std::string log = start(controlCenter, standIn(), "ignore", 2);
  std::vector<std::uint32_t> timeouts;
  {
    const testing_support::ProcessApiSeam unreadable(
        [](vsk::ProcessApi& table) { table.queryFullProcessImageName = refuseImagePath; });
    ClockSeam clock(lookInsteadOfWaiting);
    stopControlCenter();
    timeouts = ClockSeam::timeouts();
  }
  EXPECT_TRUE(controlCenter.running());
  // No wait was taken, so the stand-in may still be logging the requests.
  testing_support::waitUntilLogged(controlCenter, [&] { return linesOf(log, true).size() >= 2; });
  EXPECT_EQ(testing_support::requestsToOwnWindows(log),
            (std::set<std::string>{"1 WM_QUIT 0", "2 WM_QUIT 0"}));
  // It had its grace time, and no wait for a termination followed.
  ASSERT_FALSE(timeouts.empty());
  EXPECT_EQ(timeouts.back(), ControlCenterGraceMs);
  controlCenter.kill();
  controlCenter.wait(5000);
}

TEST_F(ProcessTest, AnUnusableTableTouchesNoProcess) {
  Child controlCenter;
  std::string log = start(controlCenter, standIn(), "ignore", 1);

  // An empty table, as a failed loading leaves it.
  const testing_support::ProcessApiSeam unusable(
      [](vsk::ProcessApi& table) { table = vsk::ProcessApi(); });
  Process process;
  process.setImageName("TarviskCC.exe");
  EXPECT_FALSE(process.find());
  EXPECT_FALSE(process.postToWindows(Quit));
  EXPECT_FALSE(process.terminate());
  Process known("TarviskCC.exe", controlCenter.id());
  EXPECT_FALSE(known.terminate());  // no image name to check it against
  EXPECT_TRUE(controlCenter.running());
  EXPECT_TRUE(linesOf(log).empty());
}

TEST_F(ProcessTest, ProgramNamedLikeTheControlCenterNeverFindsItself) {
  sandbox.makeFolder("self");
  std::string probe = sandbox.path("self\\TarviskCC.exe");
  ASSERT_TRUE(CopyFileA(binaryPath("process_probe.exe").c_str(), probe.c_str(), FALSE));
  std::string commandLine = testing_support::quoted(probe) + " find TarviskCC.exe";

  testing_support::ChildResult alone = runChild(commandLine);
  EXPECT_EQ(alone.output, "none\r\nself running");

  // With the stand-in running too, the probe finds that one and still not itself.
  Child controlCenter;
  start(controlCenter, standIn(), "ignore", 1);
  testing_support::ChildResult beside = runChild(commandLine);
  EXPECT_EQ(beside.output, std::to_string(controlCenter.id()) + "\r\nself running");

  // And the test program, looking for its own name.
  Process process;
  process.setImageName(vsk::moduleFileName(nullptr).value);
  EXPECT_FALSE(process.find());
}

TEST_F(ProcessTest, SystemModulesAreNotTakenFromTheProgramFolder) {
  Sandbox folder(binaryPath("sandbox-planted"));
  const std::string probeName = "tvsweep-planted-probe.exe";
  std::string probe = folder.path(probeName);
  ASSERT_TRUE(CopyFileA(binaryPath("process_probe.exe").c_str(), probe.c_str(), FALSE));
  testing_support::PlantedPsApi planted(folder, probeName);
  ASSERT_TRUE(planted.planted());
  ChildOptions inFolder;
  inFolder.currentDirectory = folder.root();

  EXPECT_EQ(runChild(testing_support::quoted(probe) + " api", inFolder).output, "usable");
  EXPECT_FALSE(folder.exists("psapi-loaded.txt"));

  // The same folder does hand the planted module to a load by bare name. (On Windows, psapi.dll
  // is a known DLL and never comes from the program's folder, whatever the program does.)
  if (testing_support::runningUnderWine()) {
    EXPECT_EQ(runChild(testing_support::quoted(probe) + " bare", inFolder).output, "loaded");
    EXPECT_TRUE(folder.exists("psapi-loaded.txt"));
  }
}

TEST(ProcessApiTest, OneSharedTableLivesWhileItHasUsersAndItsModulesStay) {
  const int before = vsk::processApiUsers();
  vsk::ProcessApi* first = vsk::acquireProcessApi();
  EXPECT_EQ(vsk::acquireProcessApi(), first);
  EXPECT_EQ(vsk::processApiUsers(), before + 2);
  EXPECT_TRUE(first->usable());
  EXPECT_EQ(first->kernel32, GetModuleHandleW(L"kernel32.dll"));
  EXPECT_EQ(first->psApi, GetModuleHandleW(L"psapi.dll"));
  EXPECT_NE(first->getProcessImageFileName, nullptr);
  EXPECT_NE(first->createToolhelp32Snapshot, nullptr);
  EXPECT_NE(first->process32First, nullptr);
  EXPECT_NE(first->process32Next, nullptr);
  // Optional, yet every supported system has it; without it no image path reads, and the
  // termination refuses every process.
  EXPECT_NE(first->queryFullProcessImageName, nullptr);
  vsk::releaseProcessApi();
  vsk::releaseProcessApi();
  EXPECT_EQ(vsk::processApiUsers(), before);
  // The modules stay for the process's life, whoever frees them: a table made again finds them.
  const HMODULE psApi = GetModuleHandleW(L"psapi.dll");
  FreeLibrary(psApi);
  EXPECT_EQ(GetModuleHandleW(L"psapi.dll"), psApi);
  {
    const vsk::ProcessApiUse again;
    EXPECT_TRUE(again->usable());
    EXPECT_EQ(vsk::processApiUsers(), before + 1);
  }
  EXPECT_EQ(vsk::processApiUsers(), before);
  // A release without an acquisition is ignored.
  if (before == 0) {
    vsk::releaseProcessApi();
    EXPECT_EQ(vsk::processApiUsers(), 0);
  }
}

// The loading's lookups, through the lookup seam: every name asked for is recorded, and one that
// the system lacks (through the seam) leaves the table unusable exactly when it is required.
std::vector<std::string> namesLookedUp;
std::string missingName;

FARPROC lookUpAllButMissing(HMODULE module, const char* name) {
  namesLookedUp.push_back(name);
  return name == missingName ? nullptr : GetProcAddress(module, name);
}

TEST(ProcessApiTest, TheTableLooksUpItsEntriesAndIsUsableExactlyWithTheRequiredOnes) {
  const std::vector<std::string> allNames = {"GetProcessImageFileNameW",
                                             "CreateToolhelp32Snapshot",
                                             "Process32FirstW",
                                             "Process32NextW",
                                             "Module32FirstW",
                                             "Module32NextW",
                                             "GetProcessId",
                                             "QueryFullProcessImageNameW"};
  struct Row {
    const char* missing;
    bool usable;
  };
  const Row rows[] = {
      {"", true},
      {"GetProcessImageFileNameW", false},
      {"CreateToolhelp32Snapshot", false},
      {"Process32FirstW", false},
      {"Process32NextW", false},
      {"Module32FirstW", false},
      {"Module32NextW", false},
      {"GetProcessId", true},
      {"QueryFullProcessImageNameW", true},
  };
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  const auto entry = [&](const char* name) {
    return name == missingName ? nullptr : reinterpret_cast<void*>(GetProcAddress(kernel32, name));
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.missing);
    namesLookedUp.clear();
    missingName = row.missing;
    testing_support::ScopedReplacement<vsk::EntryLookupFunction> lookup(
        vsk::replaceEntryLookupForTesting, lookUpAllButMissing);
    const vsk::ProcessApi table = vsk::loadProcessApi();
    EXPECT_EQ(table.usable(), row.usable);
    if (!row.usable) {
      // An unusable table holds no looked-up entry at all.
      EXPECT_EQ(table.module32First, nullptr);
      EXPECT_EQ(table.getProcessId, nullptr);
      continue;
    }
    EXPECT_EQ(namesLookedUp, allNames);
    EXPECT_EQ(reinterpret_cast<void*>(table.module32First), entry("Module32FirstW"));
    EXPECT_EQ(reinterpret_cast<void*>(table.module32Next), entry("Module32NextW"));
    EXPECT_EQ(reinterpret_cast<void*>(table.getProcessId), entry("GetProcessId"));
    EXPECT_EQ(reinterpret_cast<void*>(table.queryFullProcessImageName),
              entry("QueryFullProcessImageNameW"));
  }
}

TEST(ProcessApiTest, OwnProcessIsMadeOnDemandAndReleasedByTheTeardown) {
  delete ownProcess;  // made by an earlier test, perhaps
  ASSERT_EQ(ownProcess, nullptr);
  {
    Process process("", GetCurrentProcessId());
    EXPECT_TRUE(process.isRunning());
  }
  ASSERT_NE(ownProcess, nullptr);
  EXPECT_EQ(ownProcess->getProcessId(), GetCurrentProcessId());
  EXPECT_EQ(ownProcess->getImageName(), vsk::currentProgramPath());

  vsk::tearDownFramework();
  EXPECT_EQ(ownProcess, nullptr);
}

}  // namespace
