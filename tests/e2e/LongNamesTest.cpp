// Names longer than MAX_PATH, through the real tvsweep.exe: the file of /d: and the entries of
// the clean-up go whole, and a file whose name is such a path cut at 260 characters stays.

#include "tests/support/Child.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SuiteInstallation.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::listingBelow;
using testing_support::quoted;
using testing_support::Sandbox;

constexpr const char* SandboxRoot = "C:\\tvsweep-tests\\long-names";
constexpr std::size_t CutLength = 260;

// relative below the sandbox, padded with folders of at most 60 characters to exactly length
// characters in all (with the sandbox's root).
std::string deepFolder(const Sandbox& sandbox, const std::string& relative, std::size_t length) {
  std::string folder = sandbox.path(relative);
  for (char fill = 'a'; folder.size() + 1 < length; ++fill) {
    const std::size_t left = length - folder.size() - 1;
    // Never a last folder of less than two characters.
    const std::size_t part = left > 60 ? std::min<std::size_t>(left - 2, 60) : left;
    folder.push_back('\\');
    folder.append(part, fill);
  }
  return folder;
}

std::string relativeTo(const Sandbox& sandbox, const std::string& path) {
  return path.substr(sandbox.root().size() + 1);
}

testing_support::ChildResult runProgram(const std::string& arguments,
                                        const std::string& currentDirectory) {
  testing_support::ChildOptions options;
  options.currentDirectory = currentDirectory;
  return testing_support::runChild(
      quoted(testing_support::binaryPath("tvsweep.exe")) + " " + arguments, options);
}

TEST(LongNamesTest, DeleteTakesAFileWhoseFullPathIsAbout300Characters) {
  REQUIRE_DISPOSABLE_MACHINE();
  Sandbox sandbox(SandboxRoot);
  // A current folder that a process can still start in (CreateProcess refuses one of MAX_PATH or
  // more), and a name that takes the full path past it.
  const std::string folder = deepFolder(sandbox, "deep", 213);
  const std::string name = std::string(80, 'n') + ".txt";
  const std::string file = folder + "\\" + name;
  ASSERT_EQ(file.size(), 298u);
  // What a cut name would delete instead.
  const std::string decoy = file.substr(0, CutLength);
  struct Row {
    const char* what;
    std::string argument;
    std::string currentDirectory;
  };
  const Row rows[] = {
      {"absolute", file, sandbox.root()},
      {"relative to a deep current folder", name, folder},
      {"relative, with a folder up and down",
       "..\\" + folder.substr(folder.rfind('\\') + 1) + "\\" + name, folder},
      {"in the extended-length form", "\\\\?\\" + file, sandbox.root()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    sandbox.makeFile(relativeTo(sandbox, file), "doomed");
    sandbox.makeFile(relativeTo(sandbox, decoy), "decoy");

    auto result = runProgram("/d:" + row.argument, row.currentDirectory);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_FALSE(testing_support::pathExists(file));
    EXPECT_EQ(testing_support::contentOf(decoy), "decoy");

    // Gone now: the file is missing, and nothing else is taken for it.
    result = runProgram("/d:" + row.argument, row.currentDirectory);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(testing_support::contentOf(decoy), "decoy");
  }
}

TEST(LongNamesTest, CleanupRemovesEntriesLongerThanMaxPathWholeAndNoCutOne) {
  REQUIRE_DISPOSABLE_MACHINE();
  Sandbox sandbox(SandboxRoot);
  // Long enough that every entry passes 260 characters, short enough that the cut below lands in
  // the name of a shortcut in a folder that exists.
  const std::string programs = deepFolder(sandbox, "menu", 235);
  const std::string programFiles = deepFolder(sandbox, "pf86", 235);
  testing_support::SuiteFolders folders(programs, programFiles, sandbox.path("pf"));
  testing_support::layStartMenuEntries(programs);
  testing_support::layProgramFilesEntries(programFiles);
  const std::string shortcut =
      programs + "\\" + testing_support::suiteShortcuts[0];  // Tarvisk\Tarvisk Runtime Server ...
  const std::string decoy = shortcut.substr(0, CutLength);
  ASSERT_GT(decoy.rfind('\\'), programs.size() + 1);
  sandbox.makeFile(relativeTo(sandbox, decoy), "decoy");
  for (const auto* group : {&testing_support::suiteShortcuts, &testing_support::helpShortcuts})
    for (const std::string& entry : *group)
      ASSERT_GT(programs.size() + 1 + entry.size(), CutLength);

  auto result = runProgram("/u", sandbox.root());
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);

  std::vector<std::string> startMenu = {
      "Morvelle\\",       "Morvelle\\Help\\",
      "Tarvisk\\",        "Tarvisk\\Documentation\\",
      "Tarvisk\\Tools\\", decoy.substr(programs.size() + 1),
  };
  std::sort(startMenu.begin(), startMenu.end());
  EXPECT_EQ(listingBelow(sandbox, relativeTo(sandbox, programs)), startMenu);
  EXPECT_EQ(testing_support::contentOf(decoy), "decoy");
  const std::vector<std::string> programFilesLeft = {
      "Tarvisk\\",
      "Tarvisk\\Runtime\\",
      "Tarvisk\\Runtime\\bin\\",
      "VESKARO\\",
      "VESKARO\\Morvelle\\",
      "VESKARO\\Morvelle\\Devkit\\",
      "VESKARO\\Morvelle\\Devkit\\Samples\\",
      "VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\",
      "VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\C++\\",
      "VESKARO\\System\\",
  };
  EXPECT_EQ(listingBelow(sandbox, relativeTo(sandbox, programFiles)), programFilesLeft);
}

}  // namespace
