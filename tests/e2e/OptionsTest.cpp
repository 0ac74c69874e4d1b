// The whole program from outside: exact command lines, byte-exact output, exit codes, and what is
// left on disk.

#include "tests/support/Child.h"
#include "tests/support/FileLocker.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StandIn.h"
#include "tests/support/Wine.h"
#include "tool/FileDeletion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::quoted;
using testing_support::runChild;

const std::string Root = "C:\\tvsweep-tests\\options";

std::string program() { return testing_support::binaryPath("tvsweep.exe"); }

testing_support::ChildResult runProgram(const std::string& arguments,
                                        const std::string& currentDirectory = Root) {
  testing_support::ChildOptions options;
  options.currentDirectory = currentDirectory;
  std::string commandLine = quoted(program());
  if (!arguments.empty()) commandLine += " " + arguments;
  return runChild(commandLine, options);
}

// A small installation: one entry of each group, the library files, and a file of the user's.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPOSABLE_MACHINE();
    // Old before new: the registry values go back, and the old tree goes, before the next is made.
    folders.reset();
    sandbox.reset();
    sandbox = std::make_unique<testing_support::Sandbox>(Root);
    folders = std::make_unique<testing_support::SuiteFolders>(
        sandbox->path("menu"), sandbox->path("pf86"), sandbox->path("pf"));
    for (const char* file : {
             "menu\\Tarvisk\\Tarvisk Web Administration.lnk",
             "menu\\Morvelle\\Help\\QOLM Help (English).lnk",
             "menu\\Tarvisk\\Documentation\\Tarvisk API Help.lnk",
             "pf86\\Tarvisk\\Runtime\\bin\\VeskaroTvTrigger32.dll",
             "pf86\\VESKARO\\System\\VeskaroShellExt.dll",
             "work\\a.txt",
             "work\\b.txt",
         })
      sandbox->makeFile(file);
    sandbox->makeFolder("pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\res");
  }

  bool has(const std::string& relative) const { return sandbox->exists(relative); }
  bool suiteShortcutLeft() const { return has("menu\\Tarvisk\\Tarvisk Web Administration.lnk"); }
  bool helpShortcutLeft() const { return has("menu\\Morvelle\\Help\\QOLM Help (English).lnk"); }
  bool samplesLeft() const { return has("pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm"); }
  bool librariesLeft() const {
    return has("pf86\\Tarvisk\\Runtime\\bin\\VeskaroTvTrigger32.dll") &&
           has("pf86\\VESKARO\\System\\VeskaroShellExt.dll");
  }
  std::string work() const { return sandbox->path("work"); }

  std::unique_ptr<testing_support::Sandbox> sandbox;
  std::unique_ptr<testing_support::SuiteFolders> folders;
};

struct ErrorRow {
  const char* arguments;
  const char* output;
};

TEST_F(OptionsTest, MalformedOptionsPrintOneLineAndEndWithOneWithoutAnyAction) {
  const ErrorRow rows[] = {
      {"/q", "tvsweep, /q: error VK2001 - Undocumented/internal (2001, /q).\r\n"},
      {"-Q", "tvsweep, -Q: error VK2001 - Undocumented/internal (2001, -Q).\r\n"},
      {"/tx", "tvsweep, /tx: error VK2001 - Undocumented/internal (2001, /tx).\r\n"},
      {"/", "tvsweep, /: error VK2003 - Undocumented/internal (2003).\r\n"},
      {"/d", "tvsweep, /d: error VK2003 - Undocumented/internal (2003).\r\n"},
      {"/d:", "tvsweep, /d:: error VK2003 - Undocumented/internal (2003).\r\n"},
      {"/dx", "tvsweep, /dx: error VK2023 - bad specification: x.\r\n"},
      {"/d=foo", "tvsweep, /d=foo: error VK2023 - bad specification: =foo.\r\n"},
      {"/d:a.txt,b",
       "tvsweep, /d:a.txt,b: error VK2001 - Undocumented/internal (2001, /d:a.txt,b).\r\n"},
      // x is read first, but the run stops at the error before any action.
      {"/x /q", "tvsweep, /q: error VK2001 - Undocumented/internal (2001, /q).\r\n"},
      {"/d:a.txt /y", "tvsweep, /y: error VK2001 - Undocumented/internal (2001, /y).\r\n"},
  };
  for (const ErrorRow& row : rows) {
    SCOPED_TRACE(row.arguments);
    auto result = runProgram(row.arguments, work());
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.output, row.output);
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_TRUE(suiteShortcutLeft() && helpShortcutLeft() && samplesLeft() && librariesLeft());
    EXPECT_TRUE(has("work\\a.txt"));
  }
}

TEST_F(OptionsTest, DeleteOfAMissingFileOrAFolderEndsWithOneSilentlyAndAtOnce) {
  for (const char* arguments : {"/d:missing.txt", "/d:.", "/d:..\\work"}) {
    SCOPED_TRACE(arguments);
    auto result = runProgram(arguments, work());
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.exitCode, 1u);
    // That no attempt is paused after is recorded in-process through the pause seam
    // (tests/tool/FileDeletionTest.cpp); a wall-clock bound here would only measure the machine.
    EXPECT_TRUE(has("work\\"));
  }
}

// What an installer passes when its variable is empty: the d option was given, its name names no
// file. Nothing else may run in its place, least of all the default clean-up.
TEST_F(OptionsTest, AnEmptyDeleteNameEndsWithOneAndRemovesNothing) {
  for (const char* arguments : {"/d:\"\"", "/u /d:\"\"", "/d:a.txt /d:\"\""}) {
    SCOPED_TRACE(arguments);
    const std::vector<std::string> before = sandbox->list();
    auto result = runProgram(arguments, work());
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(sandbox->list(), before);
  }
}

// Started unquoted from a folder whose name holds a byte 0x80-0xFF (a user's or a temporary
// folder), the program must see its own arguments: the runtime's start-up code would cut the path
// at that byte and hand on "rgen\tvsweep.exe /dx", and the run would do the silent clean-up.
TEST_F(OptionsTest, ArgumentsReachTheProgramStartedUnquotedFromAFolderWithAHighByte) {
  const std::string folder = sandbox->path("J\xFCrgen");
  sandbox->makeFolder("J\xFCrgen");
  const std::string copy = folder + "\\tvsweep.exe";
  ASSERT_TRUE(CopyFileA(program().c_str(), copy.c_str(), FALSE));
  testing_support::ChildOptions options;
  options.applicationName = copy;
  options.currentDirectory = work();
  auto result = runChild(copy + " /dx", options);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.output, "tvsweep, /dx: error VK2023 - bad specification: x.\r\n");
  EXPECT_EQ(result.exitCode, 1u);
  EXPECT_TRUE(suiteShortcutLeft() && helpShortcutLeft() && samplesLeft());
}

struct PrecedenceRow {
  const char* arguments;
  bool suiteShortcut, helpShortcut, samples, libraries, a, b;  // left afterwards
};

TEST_F(OptionsTest, ExactlyOneActionRunsWithPrecedenceXThenTThenDThenDefault) {
  const PrecedenceRow rows[] = {
      {"/x /t", true, false, false, true, true, true},
      {"/u /x", true, false, false, true, true, true},
      {"-X", true, false, false, true, true, true},
      {"/d:a.txt /d:b.txt", true, true, true, true, true, false},
      {"/D:a.txt", true, true, true, true, false, true},
      {"/d:\"a.txt\" /u", true, true, true, true, false, true},
      {"/t /d:a.txt", true, true, true, true, true, true},
      {"", false, false, false, true, true, true},
      {"/u", false, false, false, false, true, true},
      {"/U /u", false, false, false, false, true, true},
  };
  for (const PrecedenceRow& row : rows) {
    SCOPED_TRACE(std::string("arguments: ") + row.arguments);
    SetUp();  // a fresh installation for every row
    auto result = runProgram(row.arguments, work());
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(suiteShortcutLeft(), row.suiteShortcut);
    EXPECT_EQ(helpShortcutLeft(), row.helpShortcut);
    EXPECT_EQ(samplesLeft(), row.samples);
    EXPECT_EQ(librariesLeft(), row.libraries);
    EXPECT_EQ(has("work\\a.txt"), row.a);
    EXPECT_EQ(has("work\\b.txt"), row.b);
  }
}

// How authors quote and misquote: an option in quotes is that option; any argument that is no
// option ends the run with its one line before anything is done, whatever came before it.
TEST_F(OptionsTest, QuotedOptionsRunAndStrayArgumentsStopTheRun) {
  const std::string myFile = sandbox->path("My Files\\x.log");
  auto stray = [](const std::string& argument) {
    return "tvsweep, " + argument + ": error VK2001 - Undocumented/internal (2001, " + argument +
           ").\r\n";
  };
  struct Row {
    std::string arguments;
    unsigned exitCode;
    std::string output;
    // What the run removes; every other file and folder of the installation stays.
    std::vector<std::string> removed;
  };
  const std::vector<std::string> protectionTool = {
      "menu\\Morvelle\\Help\\QOLM Help (English).lnk",
      "pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\",
      "pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\res\\"};
  const Row rows[] = {
      {"\"/x\"", 0, "", protectionTool},
      {"\"-X", 0, "", protectionTool},
      {"\"/d:" + myFile + "\"", 0, "", {"My Files\\x.log"}},
      {"\"/d:a.txt\" /u", 0, "", {"work\\a.txt"}},
      {"\"/t\"", 0, "", {}},
      {"\"/q\"", 1, "tvsweep, /q: error VK2001 - Undocumented/internal (2001, /q).\r\n", {}},
      {"junk", 1, stray("junk"), {}},
      {"junk /t", 1, stray("junk"), {}},
      {"/u junk", 1, stray("junk"), {}},
      {"/d:a.txt junk", 1, stray("junk"), {}},
      {"/d:My File.txt", 1, stray("File.txt"), {}},
      {"/x \"\"", 1, stray("\"\""), {}},
      {"\"junk\" /x", 1, stray("\"junk\""), {}},
      {"/q junk", 1, "tvsweep, /q: error VK2001 - Undocumented/internal (2001, /q).\r\n", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("arguments: " + row.arguments);
    SetUp();  // a fresh installation for every row
    sandbox->makeFile("My Files\\x.log");
    sandbox->makeFile("work\\My");
    std::vector<std::string> expected = sandbox->list();
    for (const std::string& gone : row.removed) {
      EXPECT_EQ(std::erase(expected, gone), 1u) << gone << " was not there to begin with";
    }
    auto result = runProgram(row.arguments, work());
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.output, row.output);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(sandbox->list(), expected);
  }
}

TEST_F(OptionsTest, DeleteRemovesAFreeFileAtOnce) {
  auto result = runProgram("/d:a.txt", work());
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_FALSE(has("work\\a.txt"));
}

// Six attempts a second apart, each failed one followed by its pause: six seconds at least. The
// number of attempts and pauses is recorded in-process (tests/tool/FileDeletionTest.cpp).
TEST_F(OptionsTest, DeleteOfAFileThatStaysInUseGivesUpAfterSixAttemptsAndEndsWithZero) {
  testing_support::FileLocker locker;
  ASSERT_TRUE(locker.lock(sandbox->path("work\\a.txt"), 0));
  auto result = runProgram("/d:a.txt", work());
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_GE(result.elapsedMs, 6 * PauseBetweenAttemptsMs - 100);
  locker.release();
  EXPECT_TRUE(has("work\\a.txt"));
}

TEST_F(OptionsTest, DeleteOfAFileReleasedDuringThePausesSucceedsOnTheNextAttempt) {
  testing_support::FileLocker locker;
  ASSERT_TRUE(locker.lock(sandbox->path("work\\a.txt"), 2500));
  auto result = runProgram("/d:\"" + sandbox->path("work\\a.txt") + "\"", Root);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_FALSE(has("work\\a.txt"));
  // Released after about 2.5 s: the attempt after the third pause (or the fourth, depending on
  // when the lock was taken) finds the file free.
  EXPECT_GE(result.elapsedMs, 1800u);
}

// Option t against the stand-in control center, a real second process with two windows.
class ControlCenterOptionTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
  }
  void TearDown() override {
    EXPECT_EQ(testing_support::killStrayStandIns(), 0) << "a TarviskCC.exe still ran";
  }
  bool start(testing_support::Child& controlCenter, const char* mode) {
    return testing_support::startStandIn(controlCenter,
                                         testing_support::binaryPath("TarviskCC.exe"), mode, 2,
                                         sandbox->path("cc.log"), sandbox->path("cc.ready"));
  }
};

TEST_F(ControlCenterOptionTest, StopsARunningControlCenterAndEndsWithZero) {
  testing_support::Child controlCenter;
  ASSERT_TRUE(start(controlCenter, "quit"));
  auto result = runProgram("/t", work());
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
  ASSERT_TRUE(controlCenter.wait(5000)) << "the control center still runs";
  EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);
  // t is the one action: nothing was cleaned up.
  EXPECT_TRUE(suiteShortcutLeft() && helpShortcutLeft() && samplesLeft() && librariesLeft());
}

// That the run neither waits nor pauses when no control center runs is recorded in-process, through
// the clock (ProcessTest.NothingHappensWithoutTheControlCenter), not read off the wall clock.
TEST_F(ControlCenterOptionTest, WithoutAControlCenterEndsWithZero) {
  auto result = runProgram("-T", work());
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
}

TEST_F(ControlCenterOptionTest, XTakesPrecedenceAndLeavesTheControlCenterRunning) {
  testing_support::Child controlCenter;
  ASSERT_TRUE(start(controlCenter, "quit"));
  auto result = runProgram("/x /t", work());
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_TRUE(controlCenter.running());
  EXPECT_FALSE(helpShortcutLeft());
  controlCenter.kill();
  controlCenter.wait(5000);
}

}  // namespace
