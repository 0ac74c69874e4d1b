// The default clean-up of the real tvsweep.exe, against a sample installation in a sandbox that
// the private prefix's HKLM values point at.

#include "framework/platform/core/Win.h"
#include "tests/support/Child.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SuiteInstallation.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::ChildOptions;
using testing_support::ChildResult;
using testing_support::listingBelow;
using testing_support::Sandbox;
using testing_support::SuiteFolders;

constexpr const char* SandboxRoot = "C:\\tvsweep-tests\\cleanup";

std::vector<std::string> sorted(std::vector<std::string> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The clean-up: no arguments, or "/u" for the library files too.
ChildResult runCleanup(const std::string& arguments = "", const ChildOptions& options = {}) {
  std::string commandLine = testing_support::quoted(testing_support::binaryPath("tvsweep.exe"));
  if (!arguments.empty()) commandLine += " " + arguments;
  return testing_support::runChild(commandLine, options);
}

// The whole sample installation in Programs (Start menu) and PF86 (32-bit Program Files), a copy
// of its Program Files part in PF (native Program Files), and some of the user's own entries.
void layInstallation(const Sandbox& sandbox) {
  testing_support::layStartMenuEntries(sandbox.path("Programs"));
  testing_support::layProgramFilesEntries(sandbox.path("PF86"));
  testing_support::layProgramFilesEntries(sandbox.path("PF"));
  sandbox.makeFile("Programs\\Tarvisk\\Tools\\TvConfigDisk.txt");
  sandbox.makeFile("Programs\\Other Vendor\\App.lnk");
  sandbox.makeFile("PF86\\Tarvisk\\Runtime\\bin\\TvServer.exe");
  sandbox.makeFolder("PF86\\VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\C++\\Other");
}

// What the default clean-up leaves of layInstallation in Programs: every shortcut and the
// documentation folder are gone; the emptied "Tarvisk\Documentation" and "Morvelle\Help" stay.
const std::vector<std::string> startMenuAfterCleanup = sorted({
    "Morvelle\\",
    "Morvelle\\Help\\",
    "Other Vendor\\",
    "Other Vendor\\App.lnk",
    "Tarvisk\\",
    "Tarvisk\\Documentation\\",
    "Tarvisk\\Tools\\",
    "Tarvisk\\Tools\\TvConfigDisk.txt",
});

// And in PF86: the four sample folders are gone, the library files stay.
const std::vector<std::string> programFilesAfterCleanup = sorted({
    "Tarvisk\\",
    "Tarvisk\\Runtime\\",
    "Tarvisk\\Runtime\\bin\\",
    "Tarvisk\\Runtime\\bin\\TvServer.exe",
    "Tarvisk\\Runtime\\bin\\VeskaroTvTrigger32.dll",
    "VESKARO\\",
    "VESKARO\\Morvelle\\",
    "VESKARO\\Morvelle\\Devkit\\",
    "VESKARO\\Morvelle\\Devkit\\Samples\\",
    "VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\",
    "VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\C++\\",
    "VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\C++\\Other\\",
    "VESKARO\\System\\",
    "VESKARO\\System\\VeskaroShellExt.dll",
});

// With /u the two library files go too.
std::vector<std::string> withoutLibraries(std::vector<std::string> entries) {
  std::erase_if(entries, [](const std::string& entry) {
    return entry == "Tarvisk\\Runtime\\bin\\VeskaroTvTrigger32.dll" ||
           entry == "VESKARO\\System\\VeskaroShellExt.dll";
  });
  return entries;
}

void expectSilentSuccess(const ChildResult& result) {
  ASSERT_TRUE(result.started);
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_EQ(result.output, "");
}

TEST(CleanupTest, RemovesTheSampleInstallationAndNothingElse) {
  REQUIRE_DISPOSABLE_MACHINE();
  Sandbox sandbox(SandboxRoot);
  SuiteFolders folders(sandbox.path("Programs"), sandbox.path("PF86"), sandbox.path("PF"));
  layInstallation(sandbox);
  std::vector<std::string> nativeBefore = listingBelow(sandbox, "PF");

  expectSilentSuccess(runCleanup());

  EXPECT_EQ(listingBelow(sandbox, "Programs"), startMenuAfterCleanup);
  EXPECT_EQ(listingBelow(sandbox, "PF86"), programFilesAfterCleanup);
  EXPECT_EQ(listingBelow(sandbox, "PF"), nativeBefore);

  // Again, on a machine where none of the entries exist any more.
  std::vector<std::string> after = sandbox.list();
  expectSilentSuccess(runCleanup());
  EXPECT_EQ(sandbox.list(), after);
}

TEST(CleanupTest, SampleFolderThatStillHoldsAFileLosesOnlyItsEmptyRes) {
  REQUIRE_DISPOSABLE_MACHINE();
  Sandbox sandbox(SandboxRoot);
  SuiteFolders folders(sandbox.path("Programs"), sandbox.path("PF86"), sandbox.path("PF"));
  layInstallation(sandbox);
  const std::string sample = "VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\";
  sandbox.makeFile("PF86\\" + sample + "NumConvertDm.cpp");

  expectSilentSuccess(runCleanup());

  std::vector<std::string> expected = programFilesAfterCleanup;
  expected.push_back(sample);
  expected.push_back(sample + "NumConvertDm.cpp");
  EXPECT_EQ(listingBelow(sandbox, "PF86"), sorted(expected));
}

TEST(CleanupTest, AnUnreadableFolderSkipsOnlyTheEntriesBelowIt) {
  REQUIRE_DISPOSABLE_MACHINE();
  struct Row {
    const char* what;
    std::function<void(SuiteFolders&)> unreadable;
    bool startMenuCleaned;
    bool programFilesCleaned;
  };
  const Row rows[] = {
      {"Common Programs missing", [](SuiteFolders& f) { f.commonPrograms.remove(); }, false, true},
      {"both Program Files values missing",
       [](SuiteFolders& f) {
         f.programFilesX86.remove();
         f.programFiles.remove();
       },
       true, false},
  };
  for (const Row& row : rows) {
    for (const char* arguments : {"", "/u"}) {
      SCOPED_TRACE(std::string(row.what) + ", arguments \"" + arguments + "\"");
      bool withLibraries = *arguments != '\0';
      Sandbox sandbox(SandboxRoot);
      SuiteFolders folders(sandbox.path("Programs"), sandbox.path("PF86"), sandbox.path("PF"));
      layInstallation(sandbox);
      std::vector<std::string> startMenuBefore = listingBelow(sandbox, "Programs");
      std::vector<std::string> programFilesBefore = listingBelow(sandbox, "PF86");
      row.unreadable(folders);

      expectSilentSuccess(runCleanup(arguments));

      EXPECT_EQ(listingBelow(sandbox, "Programs"),
                row.startMenuCleaned ? startMenuAfterCleanup : startMenuBefore);
      std::vector<std::string> programFilesCleaned =
          withLibraries ? withoutLibraries(programFilesAfterCleanup) : programFilesAfterCleanup;
      EXPECT_EQ(listingBelow(sandbox, "PF86"),
                row.programFilesCleaned ? programFilesCleaned : programFilesBefore);
    }
  }
}

// The program runs only on 64-bit Windows, where the suite lives in the 32-bit folder: without a
// usable "ProgramFilesDir (x86)" no entry is composed on the 64-bit "ProgramFilesDir" instead.
TEST(CleanupTest, WithoutAUsable32BitFolderNeitherProgramFilesFolderChanges) {
  REQUIRE_DISPOSABLE_MACHINE();
  struct Row {
    const char* what;
    std::function<void(const testing_support::RegistryValueOverride&)> unusable;
  };
  const Row rows[] = {
      {"missing", [](const auto& value) { value.remove(); }},
      {"relative", [](const auto& value) { value.setString("PF86"); }},
      {"empty", [](const auto& value) { value.setString(""); }},
  };
  for (const Row& row : rows) {
    for (const char* arguments : {"", "/u"}) {
      SCOPED_TRACE(std::string(row.what) + ", arguments \"" + arguments + "\"");
      Sandbox sandbox(SandboxRoot);
      SuiteFolders folders(sandbox.path("Programs"), sandbox.path("PF86"), sandbox.path("PF"));
      layInstallation(sandbox);
      std::vector<std::string> x86Before = listingBelow(sandbox, "PF86");
      std::vector<std::string> nativeBefore = listingBelow(sandbox, "PF");
      row.unusable(folders.programFilesX86);
      ChildOptions inSandbox;  // where a relative value would point
      inSandbox.currentDirectory = sandbox.root();

      expectSilentSuccess(runCleanup(arguments, inSandbox));

      EXPECT_EQ(listingBelow(sandbox, "PF86"), x86Before);
      EXPECT_EQ(listingBelow(sandbox, "PF"), nativeBefore);
      EXPECT_EQ(listingBelow(sandbox, "Programs"), startMenuAfterCleanup);
    }
  }
}

// A folder value that is not a usable absolute folder must delete nothing: not in the sandbox
// installation, not below the current directory, not at the root of the current drive.
TEST(CleanupTest, AnUnusableFolderValueDeletesNothingAnywhere) {
  REQUIRE_DISPOSABLE_MACHINE();
  Sandbox sandbox(SandboxRoot);
  // Look-alikes at the root of the current drive, where "\Tarvisk\..." would point.
  Sandbox rootTarvisk("C:\\Tarvisk");
  Sandbox rootMorvelle("C:\\Morvelle");
  Sandbox rootVeskaro("C:\\VESKARO");

  layInstallation(sandbox);
  // Where a relative value ("Programs") or an empty one joined without a backslash would point.
  for (const char* lookAlike : {"cwd\\Programs", "cwd"}) {
    testing_support::layStartMenuEntries(sandbox.path(lookAlike));
    testing_support::layProgramFilesEntries(sandbox.path(lookAlike));
  }
  testing_support::layStartMenuEntries("C:");
  testing_support::layProgramFilesEntries("C:");
  ChildOptions inSandbox;
  inSandbox.currentDirectory = sandbox.path("cwd");

  const std::string real = sandbox.path("Programs");
  const std::string realX86 = sandbox.path("PF86");
  const std::string realNative = sandbox.path("PF");
  struct Row {
    const char* what;
    std::function<void(const testing_support::RegistryValueOverride&, const std::string&)> set;
  };
  const Row rows[] = {
      {"empty", [](const auto& value, const std::string&) { value.setString(""); }},
      {"relative", [](const auto& value, const std::string&) { value.setString("Programs"); }},
      {"binary holding the folder",
       [](const auto& value, const std::string& folder) {
         std::vector<unsigned char> bytes(folder.begin(), folder.end());
         bytes.push_back(0);
         value.setRaw(REG_BINARY, bytes);
       }},
  };
  for (const Row& row : rows) {
    for (const char* arguments : {"", "/u"}) {
      SCOPED_TRACE(std::string(row.what) + ", arguments \"" + arguments + "\"");
      SuiteFolders folders(real, realX86, realNative);
      row.set(folders.commonPrograms, real);
      row.set(folders.programFilesX86, realX86);
      row.set(folders.programFiles, realNative);
      std::vector<std::string> before = sandbox.list();
      std::vector<std::string> driveRootBefore[] = {rootTarvisk.list(), rootMorvelle.list(),
                                                    rootVeskaro.list()};

      expectSilentSuccess(runCleanup(arguments, inSandbox));

      EXPECT_EQ(sandbox.list(), before);
      EXPECT_EQ(rootTarvisk.list(), driveRootBefore[0]);
      EXPECT_EQ(rootMorvelle.list(), driveRootBefore[1]);
      EXPECT_EQ(rootVeskaro.list(), driveRootBefore[2]);
    }
  }
}

}  // namespace
