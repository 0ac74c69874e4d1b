// The resources of the shipped tvsweep.exe: every text of its string table, its version block
// and its manifest.

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

struct TextRow {
  unsigned id;
  const char* text;
};

const TextRow expectedTexts[] = {
    {1001, "file %1 not found"},
    {1002, "folder not found: %1"},
    {1003, "file %1 cannot be opened"},
    {1004, "file %1 cannot be created"},
    {1005, "file %1 cannot be closed"},
    {1006, "temporary file cannot be created"},
    {1007, "temporary file cannot be renamed to %1"},
    {1008, "file %1 cannot be deleted for update"},
    {1009, "cannot read from file %1"},
    {1010, "cannot write to file %1"},
    {1011, "disk %1 is full"},
    {1012, "too many opened files"},
    {1013, "access to %1 denied"},
    {1014, "no more RAM available"},
    {1015, "invalid drive: %1"},
    {1016, "bad file/folder: %1"},
    {1017, "disk %1 is write-protected"},
    {1018, "disk %1 cannot be selected"},
    {1019, "data on disk %1 cannot be sought"},
    {1020, "disk %1 has invalid format"},
    {1021, "invalid disk change in %1"},
    {1022, "file %1 is locked"},
    {1027, "operation requires Windows NT %1 or higher"},
    {1028, "operation requires Windows %1 or higher"},
    {1029, "file %1 already exists"},
    {1112, "HTML help engine is not available"},
    {1116, "%1: no access to service manager (system error %2)"},
    {1117, "%1 is not installed"},
    {1118, "no access to %1 (system error %2)"},
    {1119, "%1 is busy (system error %2)"},
    {1120, "%1 cannot be installed (system error %2)"},
    {1121, "%1 cannot be removed (system error %2)"},
    {1122, "%1 cannot be started (system error %2)"},
    {1123, "%1 cannot be stopped (system error %2)"},
    {1124, "registry for %1 cannot be accessed (system error %2)"},
    {1125, "registry parameter setting for %1 cannot be accessed (system error %2)"},
    {1126, "\"%3\" in registry for %1 cannot be changed (system error %2)"},
    {1127, "version of %1 is unknown"},
    {1128, "%1 has wrong version %3"},
    {1129, "%1 needs client version %3"},
    {1130, "no user rights to manage %1 (system error %2)"},
    {1131, "language module contains invalid version information"},
    {1132, "language module contains %1 as internal name"},
    {1133, "language module has wrong version %1 (%2 required)"},
    {1134, "event log for %1 cannot be accessed (system error %2)"},
    {1135, "%1 cannot be paused (system error %2)"},
    {1136, "%1 cannot be continued (system error %2)"},
    {1137, "%1 is not started"},
    {1138, "%1 cannot be installed: file %3 not found"},
    {1139, "%1 is busy (status change pending)"},
    {1140, "no access to \"%1\" in registration (%2)"},
    {1141, "\"%1\" in registration not found (%2)"},
    {1142, "\"%1\" in registration has bad data (%2)"},
    {1143, "\"%1\" in registration is out of range (%2)"},
    {1144, "\"%1\" in registration not found"},
    {1145, "item cannot be accessed (system error %1)"},
    {1146, "item contains bad data \"%1\""},
    {1147, "item not found"},
    {1312, "System error %1%2"},
    {2005, "value %1 out of range"},
    {2006, "no end of string %1"},
    {2007, "string too long"},
    {2015, "data specification too long"},
    {2019, "file specification expected: %1"},
    {2020, "decimal number expected: %1"},
    {2021, "number expected: %1"},
    {2022, "end of input line expected: %1"},
    {2023, "bad specification: %1"},
    {2024, "missing specification"},
    {2025, "specification is ambiguous: %1"},
    {2026, "multiple specification: %1"},
    {55296, "Undocumented/internal (%1)"},
    {55297, "error"},
    {55298, "warning"},
    {55299, "fatal error"},
    {55312, "JanFebMarAprMayJunJulAugSepOctNovDec"},
    {55313, "SuMoTuWeThFrSa"},
    {55314, "Version %1 of %2"},
    {55315, "Level"},
    {55316, "Concept"},
    {55317, "Alpha"},
    {55318, "Beta"},
    {55319, "Gamma"},
    {55320, "Build"},
    {55321, "%2/%3/%1"},
    {55328, "Copyright (c) %1 VESKARO"},
    {55329, "Copyright (c) %1-%2 VESKARO"},
    {55330, "What's This?"},
    {55336, "file \"%1\""},
    {55376, "%1: aborted by user"},
    {55377, "[Press any key to continue]"},
    {55378, "undocumented"},
    {57088, "Language Module %1"},
    {57089, "Module ignored. Embedded English language is used."},
};

vsk::ModuleHandle loadProgramAsData() {
  return vsk::ModuleHandle(LoadLibraryExA(testing_support::binaryPath("tvsweep.exe").c_str(),
                                          nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

TEST(ResourcesTest, StringTableHoldsEveryTextExactly) {
  vsk::ModuleHandle program = loadProgramAsData();
  ASSERT_TRUE(program.valid());
  EXPECT_EQ(std::size(expectedTexts), 94u);
  for (const TextRow& row : expectedTexts) {
    std::array<char, 512> buffer{};
    int length = LoadStringA(program.get(), row.id, buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(std::string(buffer.data(), length > 0 ? length : 0), row.text) << "id " << row.id;
  }
}

TEST(ResourcesTest, IdsOutsideTheTableHaveNoText) {
  vsk::ModuleHandle program = loadProgramAsData();
  ASSERT_TRUE(program.valid());
  for (unsigned id : {1000u, 1023u, 1313u, 2000u, 2001u, 2003u, 4000u, 55300u}) {
    std::array<char, 512> buffer{};
    EXPECT_EQ(LoadStringA(program.get(), id, buffer.data(), static_cast<int>(buffer.size())), 0)
        << "id " << id;
  }
}

std::string versionString(const std::vector<char>& block, const char* name) {
  void* value = nullptr;
  UINT length = 0;
  std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
  if (!VerQueryValueA(block.data(), path.c_str(), &value, &length) || length == 0) return {};
  return std::string(static_cast<const char*>(value));
}

TEST(ResourcesTest, VersionBlockNamesTheProduct) {
  std::string program = testing_support::binaryPath("tvsweep.exe");
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, size, block.data()));
  EXPECT_EQ(versionString(block, "ProductName"), "Tarvisk");
  EXPECT_EQ(versionString(block, "CompanyName"), "VESKARO");
  EXPECT_EQ(versionString(block, "OriginalFilename"), "tvsweep.exe");
  EXPECT_EQ(versionString(block, "FileVersion"), TVSWEEP_VERSION);
  EXPECT_EQ(versionString(block, "ProductVersion"), TVSWEEP_VERSION);
  EXPECT_FALSE(versionString(block, "FileDescription").empty());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  constexpr DWORD high = (TVSWEEP_VERSION_MAJOR << 16) | TVSWEEP_VERSION_MINOR;
  constexpr DWORD low = (TVSWEEP_VERSION_PATCH << 16) | TVSWEEP_VERSION_TWEAK;
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
}

TEST(ResourcesTest, ManifestAsksToRunAsInvokerCarriesTheVersionAndIsLongPathAware) {
  vsk::ModuleHandle program = loadProgramAsData();
  ASSERT_TRUE(program.valid());
  HRSRC found = FindResourceA(program.get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_NE(found, nullptr);
  HGLOBAL loaded = LoadResource(program.get(), found);
  ASSERT_NE(loaded, nullptr);
  std::string manifest(static_cast<const char*>(LockResource(loaded)),
                       SizeofResource(program.get(), found));
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
  EXPECT_NE(manifest.find("version=\"" TVSWEEP_VERSION "\""), std::string::npos) << manifest;
  // Without it, Windows 10 1607 and later keep the MAX_PATH limit for the program even where the
  // system allows long paths.
  const char* longPathAware =
      "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
      "true</longPathAware>";
  EXPECT_NE(manifest.find(longPathAware), std::string::npos) << manifest;
}

}  // namespace
