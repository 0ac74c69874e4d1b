#include "tool/SuiteEntries.h"

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SuiteInstallation.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::RegistryValueOverride;
using testing_support::Sandbox;
using testing_support::SuiteFolders;

constexpr const char* SandboxRoot = "C:\\tvsweep-tests\\suite-entries";

std::vector<unsigned char> bytesOf(const std::string& text, bool withNul = true) {
  std::vector<unsigned char> bytes(text.begin(), text.end());
  if (withNul) bytes.push_back(0);
  return bytes;
}

void layInstallation(const Sandbox& sandbox) {
  testing_support::layStartMenuEntries(sandbox.path("Programs"));
  testing_support::layProgramFilesEntries(sandbox.path("PF86"));
}

TEST(SuiteEntriesTest, LibraryFilesGoOnlyWhenAskedForAndWhenNotInUse) {
  REQUIRE_DISPOSABLE_MACHINE();
  const std::string& trigger = testing_support::libraryFiles[0];
  const std::string& shellExtension = testing_support::libraryFiles[1];
  struct Row {
    const char* what;
    bool withLibraries;
    bool triggerInUse;
    bool triggerStays;
    bool shellExtensionStays;
  };
  const Row rows[] = {
      {"without libraries", false, false, true, true},
      {"with libraries", true, false, false, false},
      {"with libraries, one in use", true, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Sandbox sandbox(SandboxRoot);
    SuiteFolders folders(sandbox.path("Programs"), sandbox.path("PF86"), sandbox.path("PF"));
    layInstallation(sandbox);
    vsk::FileHandle held;
    if (row.triggerInUse)
      held.reset(CreateFileA(sandbox.path("PF86\\" + trigger).c_str(), GENERIC_READ, 0, nullptr,
                             OPEN_EXISTING, 0, nullptr));

    removeSuiteEntries(row.withLibraries);

    held.reset();
    EXPECT_EQ(sandbox.exists("PF86\\" + trigger), row.triggerStays);
    EXPECT_EQ(sandbox.exists("PF86\\" + shellExtension), row.shellExtensionStays);
    // The rest of the clean-up runs either way.
    EXPECT_FALSE(sandbox.exists("PF86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm"));
    EXPECT_FALSE(sandbox.exists(std::string("Programs\\") + testing_support::documentationFolder));
  }
}

// A folder value in the extended-length form is taken verbatim, so its entries must be joined
// with exactly one backslash: "\\?\C:\SM\\Tarvisk\..." names nothing.
TEST(SuiteEntriesTest, FolderValuesEndingInABackslashComposeEntriesWithOne) {
  REQUIRE_DISPOSABLE_MACHINE();
  struct Row {
    const char* what;
    const char* prefix;
    const char* suffix;
  };
  const Row rows[] = {
      {"plain, trailing backslash", "", "\\"},
      {"extended-length", "\\\\?\\", ""},
      {"extended-length, trailing backslash", "\\\\?\\", "\\"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Sandbox sandbox(SandboxRoot);
    SuiteFolders folders(row.prefix + sandbox.path("Programs") + row.suffix,
                         row.prefix + sandbox.path("PF86") + row.suffix, sandbox.path("PF"));
    layInstallation(sandbox);

    removeSuiteEntries(true);

    EXPECT_FALSE(sandbox.exists("PF86\\" + testing_support::libraryFiles[0]));
    EXPECT_FALSE(sandbox.exists("PF86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm"));
    EXPECT_FALSE(sandbox.exists(std::string("Programs\\") + testing_support::documentationFolder));
    EXPECT_FALSE(sandbox.exists("Programs\\" + testing_support::helpShortcuts[0]));
  }
}

TEST(SuiteEntriesTest, ProtectionToolEntriesAreTheHelpShortcutsAndSampleFoldersOnly) {
  REQUIRE_DISPOSABLE_MACHINE();
  Sandbox sandbox(SandboxRoot);
  SuiteFolders folders(sandbox.path("Programs"), sandbox.path("PF86"), sandbox.path("PF"));
  layInstallation(sandbox);
  std::vector<std::string> expected = sandbox.list();
  const char* samples = "PF86\\VESKARO\\Morvelle\\Devkit\\Samples\\";
  std::vector<std::string> removed = {
      std::string(samples) + "NumConvertDm\\",
      std::string(samples) + "NumConvertDm\\res\\",
      std::string(samples) + "Dunmarsh\\C++\\NumConvertDm\\",
      std::string(samples) + "Dunmarsh\\C++\\NumConvertDm\\res\\",
  };
  for (const std::string& shortcut : testing_support::helpShortcuts)
    removed.push_back("Programs\\" + shortcut);
  for (const std::string& entry : removed) {
    auto found = std::find(expected.begin(), expected.end(), entry);
    ASSERT_NE(found, expected.end()) << "not laid: " << entry;
    expected.erase(found);
  }

  removeProtectionToolEntries();

  EXPECT_EQ(sandbox.list(), expected);
}

struct ValueRow {
  const char* what;
  std::optional<DWORD> type;  // none: the value is missing
  std::vector<unsigned char> bytes;
  std::optional<std::string> folder;  // none: not found
};

TEST(SuiteEntriesTest, CommonProgramsCountsOnlyAnAbsoluteStringThatFits) {
  REQUIRE_DISPOSABLE_MACHINE();
  RegistryValueOverride value(HKEY_LOCAL_MACHINE, testing_support::ShellFoldersKey,
                              "Common Programs");
  const std::string beyondMaxPath = "C:\\" + std::string(257, 'a');  // 260 characters
  const std::string longestPath = "C:\\" + std::string(32764, 'a');  // 32767 characters
  const std::string tooLong = longestPath + "a";
  const ValueRow rows[] = {
      {"absolute", REG_SZ, bytesOf("C:\\Start Menu\\Programs"), "C:\\Start Menu\\Programs"},
      {"lower-case drive", REG_SZ, bytesOf("c:\\programs"), "c:\\programs"},
      {"expandable string, kept as read", REG_EXPAND_SZ, bytesOf("C:\\%X%"), "C:\\%X%"},
      {"UNC", REG_SZ, bytesOf("\\\\server\\share\\Programs"), "\\\\server\\share\\Programs"},
      {"binary", REG_BINARY, bytesOf("C:\\Programs"), std::nullopt},
      {"string list", REG_MULTI_SZ, bytesOf(std::string("C:\\Programs\0", 12)), std::nullopt},
      {"number", REG_DWORD, {1, 0, 0, 0}, std::nullopt},
      {"relative", REG_SZ, bytesOf("Start Menu\\Programs"), std::nullopt},
      {"relative to the drive's current folder", REG_SZ, bytesOf("C:Programs"), std::nullopt},
      {"relative to the drive's root", REG_SZ, bytesOf("\\Programs"), std::nullopt},
      {"empty", REG_SZ, bytesOf(""), std::nullopt},
      {"no bytes at all", REG_SZ, {}, std::nullopt},
      {"without terminating NUL", REG_SZ, bytesOf("C:\\Programs", false), "C:\\Programs"},
      {"longer than MAX_PATH", REG_SZ, bytesOf(beyondMaxPath), beyondMaxPath},
      {"the longest path", REG_SZ, bytesOf(longestPath), longestPath},
      {"the longest path without its NUL", REG_SZ, bytesOf(longestPath, false), longestPath},
      {"longer than any path, not cut", REG_SZ, bytesOf(tooLong), std::nullopt},
      // Without its NUL it fills the buffer read for the longest path and its NUL exactly.
      {"longer than any path without its NUL", REG_SZ, bytesOf(tooLong, false), std::nullopt},
      {"missing", std::nullopt, {}, std::nullopt},
  };
  for (const ValueRow& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.type)
      value.setRaw(*row.type, row.bytes);
    else
      value.remove();
    CommonProgramsFolder record;
    EXPECT_EQ(lookUpCommonPrograms(record), row.folder.has_value());
    EXPECT_EQ(record.found, row.folder.has_value());
    EXPECT_EQ(record.path, row.folder.value_or(""));
  }
}

TEST(SuiteEntriesTest, CommonProgramsIsReadUntilFoundAndThenKept) {
  REQUIRE_DISPOSABLE_MACHINE();
  RegistryValueOverride value(HKEY_LOCAL_MACHINE, testing_support::ShellFoldersKey,
                              "Common Programs");
  CommonProgramsFolder record;
  value.remove();
  EXPECT_FALSE(lookUpCommonPrograms(record));
  value.setString("C:\\First");
  EXPECT_TRUE(lookUpCommonPrograms(record));
  value.setString("C:\\Second");
  EXPECT_TRUE(lookUpCommonPrograms(record));
  EXPECT_EQ(record.path, "C:\\First");
}

// Both values are read; the entries are composed on the 32-bit folder only, never on the 64-bit
// one that the suite does not use.
TEST(SuiteEntriesTest, ProgramFilesEntriesUseOnlyThe32BitFolder) {
  REQUIRE_DISPOSABLE_MACHINE();
  RegistryValueOverride x86(HKEY_LOCAL_MACHINE, testing_support::CurrentVersionKey,
                            "ProgramFilesDir (x86)");
  RegistryValueOverride native(HKEY_LOCAL_MACHINE, testing_support::CurrentVersionKey,
                               "ProgramFilesDir");
  struct Row {
    const char* what;
    std::optional<std::string> x86;  // none: missing
    std::optional<std::string> native;
    bool found;
    std::string base;  // empty: the entries are skipped
    std::string nativePath;
  };
  const Row rows[] = {
      {"both", "C:\\PF86", "C:\\PF", true, "C:\\PF86", "C:\\PF"},
      {"only the 32-bit folder", "C:\\PF86", std::nullopt, true, "C:\\PF86", ""},
      {"only the native folder", std::nullopt, "C:\\PF", true, "", "C:\\PF"},
      {"32-bit folder relative", "PF86", "C:\\PF", true, "", "C:\\PF"},
      {"32-bit folder empty", "", "C:\\PF", true, "", "C:\\PF"},
      {"both relative", "PF86", "PF", false, "", ""},
      {"neither", std::nullopt, std::nullopt, false, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.x86)
      x86.setString(*row.x86);
    else
      x86.remove();
    if (row.native)
      native.setString(*row.native);
    else
      native.remove();
    ProgramFilesFolders record;
    EXPECT_EQ(lookUpProgramFiles(record), row.found);
    EXPECT_EQ(record.found, row.found);
    EXPECT_EQ(programFilesBase(record), row.base);
    EXPECT_EQ(record.nativePath, row.nativePath);
  }
}

}  // namespace
