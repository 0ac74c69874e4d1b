// The real tvsweep.exe in the double-byte ANSI code pages of Japanese (932) and Traditional Chinese
// (950) Windows, where the second byte of a character can be 0x5C, the backslash: "ソ" is 83 5C and
// "表" 95 5C in 932, "功" A5 5C in 950. Read byte by byte, such a trail byte protects a closing
// quote or a blank, ends a folder, or starts the last component of a process's image path.
//
// These tests run in entries of their own (e2e.cp932, e2e.cp950) whose Unix locale gives Wine the
// code page, and fail when a program started from them gets another one. The test program runs in
// that code page too, so its own ANSI texts are in it; command lines go through CreateProcessW.

#include "framework/platform/core/Win.h"
#include "tests/support/Child.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StandIn.h"
#include "tests/support/SuiteInstallation.h"
#include "tests/support/Wine.h"
#include "tool/ControlCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::Sandbox;
using testing_support::widened;

// In code page 932.
const std::string So = "\x83\x5C";                         // "ソ"
const std::string Yoteihyou = "\x97\x5C\x92\xE8\x95\x5C";  // "予定表", ending in 95 5C
// In code page 950.
const std::string Kung = "\xA5\x5C";  // "功"

std::string program() { return testing_support::binaryPath("tvsweep.exe"); }

testing_support::ChildResult runProgram(const std::string& arguments,
                                        const std::string& currentDirectory) {
  return testing_support::runChild(widened(testing_support::quoted(program()) + " " + arguments),
                                   widened(currentDirectory));
}

std::string strayArgumentLine(const std::string& argument) {
  return "tvsweep, " + argument + ": error VK2001 - Undocumented/internal (2001, " + argument +
         ").\r\n";
}

// A sandbox with the suite's folders pointed into it, in a run whose code page is codePage.
class CodePageTest : public ::testing::Test {
 protected:
  void SetUpFor(unsigned codePage, const std::string& root) {
    REQUIRE_DISPOSABLE_MACHINE();
    // A program started as tvsweep.exe is started tells which code page it got.
    auto probe = runProgramNamed("codepage_probe.exe");
    ASSERT_TRUE(probe.started);
    ASSERT_EQ(probe.exitCode, codePage) << "the programs of this run get another ANSI code page";
    ASSERT_EQ(GetACP(), codePage);
    folders.reset();
    sandbox = std::make_unique<Sandbox>(root);
    folders = std::make_unique<testing_support::SuiteFolders>(
        sandbox->path("menu"), sandbox->path("pf86"), sandbox->path("pf"));
  }

  static testing_support::ChildResult runProgramNamed(const std::string& name) {
    return testing_support::runChild(
        widened(testing_support::quoted(testing_support::binaryPath(name))), std::wstring());
  }

  // A copy of the stand-in control center under a name that ends, bytewise, in "TarviskCC.exe",
  // is started, and /t must neither ask nor terminate it.
  void expectLookAlikeLeftAlone(const std::string& fileName) {
    const std::string copy = sandbox->path(fileName);
    ASSERT_TRUE(CopyFileW(widened(testing_support::binaryPath("TarviskCC.exe")).c_str(),
                          widened(copy).c_str(), FALSE));
    testing_support::Child other;
    ASSERT_TRUE(testing_support::startStandIn(other, widened(copy), "ignore", 1,
                                              sandbox->path("cc.log"), sandbox->path("cc.ready")));
    auto result = runProgram("/t", sandbox->root());
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(other.running()) << "the look-alike was terminated";
    EXPECT_TRUE(testing_support::requestsToOwnWindows(sandbox->path("cc.log")).empty())
        << "the look-alike was asked to quit";
    // A run that took it for the control center would spend the grace time at least; anything
    // shorter leaves a busy machine all the room it needs.
    EXPECT_LT(result.elapsedMs, ControlCenterGraceMs) << "a grace time for a look-alike";
    other.kill();
    other.wait(5000);
  }

  std::unique_ptr<Sandbox> sandbox;
  std::unique_ptr<testing_support::SuiteFolders> folders;
};

class CodePage932Test : public CodePageTest {
 protected:
  void SetUp() override { SetUpFor(932, "C:\\tvsweep-tests\\cp932"); }
};

class CodePage950Test : public CodePageTest {
 protected:
  void SetUp() override { SetUpFor(950, "C:\\tvsweep-tests\\cp950"); }
};

TEST_F(CodePage932Test, ALookAlikeWhoseNameHidesTheControlCentersAfterATrailByteIsLeftAlone) {
  expectLookAlikeLeftAlone(So + "TarviskCC.exe");
}

TEST_F(CodePage950Test, ALookAlikeWhoseNameHidesTheControlCentersAfterATrailByteIsLeftAlone) {
  expectLookAlikeLeftAlone(Kung + "TarviskCC.exe");
}

// Each row on a fresh small installation: what the run printed, its exit code, and every file and
// folder left.
TEST_F(CodePage932Test, NamesEndingInATrailByte0x5CAreReadWhole) {
  const std::string named = "d\\" + Yoteihyou;
  struct Row {
    std::string what;
    std::string arguments;
    unsigned exitCode;
    std::string output;
    std::vector<std::string> removed;
  };
  const std::string badOption = "/q" + Yoteihyou;
  const Row rows[] = {
      {"a quoted name before another option",
       "/d:\"" + sandbox->path(named) + "\" /x",
       0,
       "",
       {"menu\\Morvelle\\Help\\QOLM Help (English).lnk"}},
      {"a quoted name", "/d:\"" + sandbox->path(named) + "\"", 0, "", {named}},
      {"an unquoted name before a blank",
       "/d:" + sandbox->path(named) + " old.log",
       1,
       strayArgumentLine("old.log"),
       {}},
      {"a bad option's line, in the code page's bytes",
       badOption + " /u",
       1,
       "tvsweep, " + badOption + ": error VK2001 - Undocumented/internal (2001, " + badOption +
           ").\r\n",
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    sandbox->makeFile(named);
    sandbox->makeFile(named + " old.log");
    sandbox->makeFile("menu\\Morvelle\\Help\\QOLM Help (English).lnk");
    sandbox->makeFile("pf86\\VESKARO\\System\\VeskaroShellExt.dll");
    std::vector<std::string> expected = sandbox->list();
    for (const std::string& gone : row.removed)
      EXPECT_EQ(std::erase(expected, gone), 1u) << gone << " was not there to begin with";
    auto result = runProgram(row.arguments, sandbox->root());
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.output, row.output);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(sandbox->list(), expected);
  }
}

// Completed against a current folder that ends in "ソ": the file in that folder goes, not the one
// beside it where a name joined without a separator would land.
TEST_F(CodePage932Test, ARelativeNameInACurrentFolderEndingInATrailByte0x5C) {
  sandbox->makeFile("w\\" + So + "\\x.log");
  sandbox->makeFile("w\\" + So + "x.log");
  auto result = runProgram("/d:x.log", sandbox->path("w\\" + So));
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_FALSE(sandbox->exists("w\\" + So + "\\x.log"));
  EXPECT_TRUE(sandbox->exists("w\\" + So + "x.log"));
}

// "Common Programs" ending in "ソ": its entries go, and the decoys where an entry composed without
// a separator after the trail byte would land stay.
TEST_F(CodePage932Test, AStartMenuFolderEndingInATrailByte0x5C) {
  const std::string menu = "menu\\" + So;
  testing_support::layStartMenuEntries(sandbox->path(menu));
  sandbox->makeFile("menu\\" + So + "Tarvisk\\Tarvisk Web Administration.lnk");
  sandbox->makeFile("menu\\" + So + "Morvelle\\Help\\QOLM Help (English).lnk");
  folders->commonPrograms.setWideString(widened(sandbox->path(menu)));
  auto result = runProgram("", sandbox->root());
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
  for (const std::vector<std::string>* group :
       {&testing_support::suiteShortcuts, &testing_support::helpShortcuts})
    for (const std::string& shortcut : *group)
      EXPECT_FALSE(sandbox->exists(menu + "\\" + shortcut)) << shortcut;
  EXPECT_FALSE(sandbox->exists(menu + "\\" + testing_support::documentationFolder));
  EXPECT_TRUE(sandbox->exists("menu\\" + So + "Tarvisk\\Tarvisk Web Administration.lnk"));
  EXPECT_TRUE(sandbox->exists("menu\\" + So + "Morvelle\\Help\\QOLM Help (English).lnk"));
}

}  // namespace
