// Option t from outside: the real tvsweep.exe against the stand-in control center, which the test
// watches through a handle of its own. How long each wait of the run is, and what ends it, the
// tool's tests record through the clock; here the run only has to end (and with the stand-in of
// a thousand windows, within the bound that README.md states).

#include "framework/platform/text/AnsiText.h"
#include "tests/support/Child.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StandIn.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::Child;
using testing_support::quoted;

const std::string Root = "C:\\tvsweep-tests\\control-center";

class ControlCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run stops every control center of the machine's session.
    REQUIRE_DISPOSABLE_MACHINE();
    ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
    sandbox = std::make_unique<testing_support::Sandbox>(Root);
  }
  void TearDown() override {
    if (sandbox) {
      EXPECT_EQ(testing_support::killStrayStandIns(), 0) << "a TarviskCC.exe still ran";
    }
  }

  // Runs "tvsweep.exe /t"; notes when it returned.
  testing_support::ChildResult stop() {
    testing_support::ChildOptions options;
    options.currentDirectory = sandbox->root();
    testing_support::ChildResult result = testing_support::runChild(
        quoted(testing_support::binaryPath("tvsweep.exe")) + " /t", options);
    return result;
  }

  std::string log() const { return sandbox->path("cc.log"); }
  std::string ready() const { return sandbox->path("cc.ready"); }

  std::unique_ptr<testing_support::Sandbox> sandbox;
};

TEST_F(ControlCenterTest, OneThatIgnoresTheRequestIsGoneTheMomentTheRunReturns) {
  Child controlCenter;
  ASSERT_TRUE(testing_support::startStandIn(
      controlCenter, testing_support::binaryPath("TarviskCC.exe"), "ignore", 2, log(), ready()));
  testing_support::ChildResult result = stop();
  // Signalled right after the run. Wine ends a terminated process at once, so it cannot show the
  // wait that makes this hold on Windows, where the termination finishes later; the tool's tests
  // show that wait through the process functions' table.
  EXPECT_EQ(WaitForSingleObject(controlCenter.handle(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(controlCenter.exitCode(), 0u);  // terminated, not ended on the request
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_EQ(testing_support::requestsToOwnWindows(log()),
            (std::set<std::string>{"1 WM_QUIT 0", "2 WM_QUIT 0"}));
  // Both windows asked, 100 ms apart, then the grace time of 3 s.
  EXPECT_GE(result.elapsedMs, 3200u);
}

// A control center with a thousand windows that answers none of the requests: asking each would
// hold the run 100 s. The run stops asking once its requests have taken 10 s, gives the grace
// time (3 s) and terminates it, and has returned within 25 s, the bound of a run in the caller's
// session with room for a loaded machine (README.md: about 18 s).
TEST_F(ControlCenterTest, OneWithAThousandWindowsThatAnswersNoneIsGoneWithinTheBound) {
  Child controlCenter;
  ASSERT_TRUE(testing_support::startStandIn(
      controlCenter, testing_support::binaryPath("TarviskCC.exe"), "ignore", 1000, log(), ready()));
  testing_support::ChildResult result = stop();
  EXPECT_EQ(WaitForSingleObject(controlCenter.handle(), 0), WAIT_OBJECT_0) << "still running";
  // Terminated (0), not ended by the stand-in's own limit of 30 s (5).
  EXPECT_EQ(controlCenter.exitCode(), 0u);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_LT(result.elapsedMs, 25000u);
  // About a hundred windows asked, 100 ms apart, for 10 s, then the grace time.
  const std::size_t asked = testing_support::requestsToOwnWindows(log()).size();
  EXPECT_GE(asked, 10u);
  EXPECT_LE(asked, 101u);
  EXPECT_GE(result.elapsedMs, 13000u);
}

TEST_F(ControlCenterTest, OneThatQuitsIsNotTerminatedAndTheRunEndsRightAfterIt) {
  struct Row {
    const char* mode;
    unsigned minimumMs;
  };
  const Row rows[] = {
      // Ends 30 ms after the request, inside the wait that follows it: a fixed pause of 100 ms
      // after each request would return about 70 ms after its end.
      {"quit", 30},
      // Ends 850 ms after the request: inside the grace time, and halfway between two of the
      // 100 ms steps that follow the requests, so that checking for its end in such steps would
      // return about 50 ms late (seen here).
      {"late", 850},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    DeleteFileA(log().c_str());
    DeleteFileA(ready().c_str());
    Child controlCenter;
    ASSERT_TRUE(testing_support::startStandIn(
        controlCenter, testing_support::binaryPath("TarviskCC.exe"), row.mode, 1, log(), ready()));
    testing_support::ChildResult result = stop();
    EXPECT_EQ(WaitForSingleObject(controlCenter.handle(), 0), WAIT_OBJECT_0) << "returned too soon";
    EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.exitCode, 0u);
    // That the wait after a request, and the grace time, end with the program, the tool's tests
    // record (StopLetsAProgramThatIsEndingEndByItself).
    EXPECT_GE(result.elapsedMs, row.minimumMs);
  }
}

// A control center with its windows on a desktop of its own in the window station (made with
// CreateDesktop): EnumWindows from the caller's desktop does not list them, so it would count as
// one without windows and be terminated unasked. It is asked on that desktop, from a thread of the
// run put there (Wine would deliver a post from any desktop; the tool's tests record the thread's
// desktop); only one that ignores the request there, or has no window at all, is terminated after
// the grace time.
TEST_F(ControlCenterTest, OneWithWindowsOnAnotherDesktopIsAskedThere) {
  struct Row {
    const char* mode;
    int windows;
    DWORD exitCode;
    std::size_t windowsAsked;  // each once, with WM_QUIT
    unsigned minimumMs;
  };
  const Row rows[] = {
      // Ends on the first request; which window that goes to is the system's choice.
      {"deskquit", 2, testing_support::StandInQuitCode, 1, 0},
      // Asked, then the grace time.
      {"deskignore", 2, 0, 2, 3200},
      {"nowindow", 0, 0, 0, 3000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    DeleteFileA(log().c_str());
    DeleteFileA(ready().c_str());
    Child controlCenter;
    ASSERT_TRUE(testing_support::startStandIn(controlCenter,
                                              testing_support::binaryPath("TarviskCC.exe"),
                                              row.mode, row.windows, log(), ready()));
    testing_support::ChildResult result = stop();
    EXPECT_EQ(WaitForSingleObject(controlCenter.handle(), 0), WAIT_OBJECT_0) << "still running";
    EXPECT_EQ(controlCenter.exitCode(), row.exitCode);
    const std::set<std::string> requests = testing_support::requestsToOwnWindows(log());
    EXPECT_EQ(requests.size(), row.windowsAsked);
    for (const std::string& request : requests)
      EXPECT_NE(request.find(" WM_QUIT 0"), std::string::npos) << request;
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_GE(result.elapsedMs, row.minimumMs);
  }
}

// Programs whose names differ from the control center's by a character that the ANSI code page
// lacks and that a best-fit conversion turns into "C": the system's ANSI process functions would
// list them as "TarviskCC.exe".
TEST_F(ControlCenterTest, ALookAlikeNameIsNeitherAskedNorTerminated) {
  struct Row {
    const char* name;
    std::wstring fileName;
    bool wineBestFits;  // whether Wine's own conversion tables map it so
  };
  const Row rows[] = {
      // Wine maps U+0106 (C with acute) to "C", so its ANSI snapshot shows this very fault.
      {"C with acute", L"Tarvisk\u0106C.exe", true},
      // Windows maps U+216D (ROMAN NUMERAL ONE HUNDRED) to "C"; Wine gives "?".
      {"roman numeral one hundred", L"Tarvisk\u216DC.exe", false},
  };
  const std::wstring folder = testing_support::widened(sandbox->root());
  const std::wstring standIn =
      testing_support::widened(testing_support::binaryPath("TarviskCC.exe"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (vsk::exactAnsi(row.fileName)) {
      ADD_FAILURE() << "the ANSI code page holds the character; no look-alike here";
      continue;
    }
    const std::wstring lookAlike = folder + L"\\" + row.fileName;
    ASSERT_TRUE(CopyFileW(standIn.c_str(), lookAlike.c_str(), FALSE));
    DeleteFileA(log().c_str());
    DeleteFileA(ready().c_str());

    Child other;
    ASSERT_TRUE(testing_support::startStandIn(other, lookAlike, "ignore", 1, log(), ready()));
    if (testing_support::runningUnderWine() && row.wineBestFits) {
      std::vector<DWORD> ansiView = testing_support::processesNamed("TarviskCC.exe");
      EXPECT_EQ(ansiView, std::vector<DWORD>{other.id()}) << "the ANSI snapshot tells it apart";
    }
    testing_support::ChildResult result = stop();
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(other.running());
    EXPECT_TRUE(testing_support::requestsToOwnWindows(log()).empty());
  }
}

}  // namespace
