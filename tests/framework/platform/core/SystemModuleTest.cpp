// How system DLLs are loaded. Wine's KERNEL32 has AddDllDirectory, so the program takes the
// search flag there and the older way (a full path with LOAD_WITH_ALTERED_SEARCH_PATH, for
// systems without it) is shown through the choice's seam.

#include "framework/platform/core/SystemModule.h"

#include "framework/platform/core/Handles.h"
#include "framework/platform/text/AnsiText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

vsk::SystemResult<std::wstring> read(const wchar_t* folder) { return {folder, vsk::NoSystemError}; }

TEST(SystemModuleTest, TheSearchFlagWhereKnownOtherwiseTheFullPathInTheSystemFolder) {
  struct Row {
    const char* what;
    bool flagsKnown;
    vsk::SystemResult<std::wstring> folder;
    std::optional<std::wstring> path;  // none: no load
    std::uint32_t flags;
    vsk::SystemError error;  // of no load
  };
  const vsk::SystemResult<std::wstring> unknown{L"", ERROR_ACCESS_DENIED};
  const std::vector<Row> rows = {
      {"flags known", true, read(L"C:\\windows\\system32"), L"psapi.dll",
       LOAD_LIBRARY_SEARCH_SYSTEM32, 0},
      {"flags known, folder unknown", true, unknown, L"psapi.dll", LOAD_LIBRARY_SEARCH_SYSTEM32, 0},
      {"older system", false, read(L"C:\\windows\\system32"), L"C:\\windows\\system32\\psapi.dll",
       LOAD_WITH_ALTERED_SEARCH_PATH, 0},
      {"folder with its separator", false, read(L"C:\\"), L"C:\\psapi.dll",
       LOAD_WITH_ALTERED_SEARCH_PATH, 0},
      // In code page 932 the folder's ANSI form ends in the byte 5C (ソ is 83 5C), which a
      // byte-wise check would take for its separator.
      {"folder ending in a double-byte character", false, read(L"C:\\t\\\u30BD"),
       L"C:\\t\\\u30BD\\psapi.dll", LOAD_WITH_ALTERED_SEARCH_PATH, 0},
      // The folder's own error: why the older way could not be taken.
      {"older system, folder unknown", false, unknown, std::nullopt, 0, ERROR_ACCESS_DENIED},
      {"older system, empty folder", false, read(L""), std::nullopt, 0, ERROR_PATH_NOT_FOUND},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const vsk::SystemResult<vsk::SystemModuleLoad> load =
        vsk::systemModuleLoad(L"psapi.dll", row.flagsKnown, row.folder);
    EXPECT_EQ(load.error, row.path ? vsk::NoSystemError : row.error);
    if (!load.ok() || !row.path) continue;
    EXPECT_EQ(vsk::ansiMarkingInexact(load.value.path), vsk::ansiMarkingInexact(*row.path));
    EXPECT_EQ(load.value.flags, row.flags);
  }
}

TEST(SystemModuleTest, BothWaysLoadTheSystemsDll) {
  ASSERT_NE(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory"), nullptr);
  const vsk::SystemResult<vsk::SystemModuleLoad> here = vsk::systemModuleLoad(L"psapi.dll");
  ASSERT_TRUE(here.ok()) << here.error;
  EXPECT_EQ(here.value.flags, static_cast<std::uint32_t>(LOAD_LIBRARY_SEARCH_SYSTEM32));
  EXPECT_TRUE(vsk::loadSystemModule(L"psapi.dll"));

  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, static_cast<UINT>(MAX_PATH));
  const vsk::SystemResult<std::wstring> systemFolder = vsk::systemFolderPath();
  EXPECT_EQ(systemFolder.error, vsk::NoSystemError);
  EXPECT_EQ(systemFolder.value, std::wstring(folder, length));
  const vsk::SystemResult<vsk::SystemModuleLoad> older =
      vsk::systemModuleLoad(L"psapi.dll", false, systemFolder);
  ASSERT_TRUE(older.ok()) << older.error;
  vsk::ModuleHandle module(LoadLibraryExW(older.value.path.c_str(), nullptr, older.value.flags));
  EXPECT_TRUE(module);
}

}  // namespace
