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

TEST(SystemModuleTest, TheSearchFlagWhereKnownOtherwiseTheFullPathInTheSystemFolder) {
  struct Row {
    const char* what;
    bool flagsKnown;
    std::optional<std::wstring> folder;
    std::optional<std::wstring> path;  // none: no load
    std::uint32_t flags;
  };
  const std::vector<Row> rows = {
      {"flags known", true, L"C:\\windows\\system32", L"psapi.dll", LOAD_LIBRARY_SEARCH_SYSTEM32},
      {"flags known, folder unknown", true, std::nullopt, L"psapi.dll",
       LOAD_LIBRARY_SEARCH_SYSTEM32},
      {"older system", false, L"C:\\windows\\system32", L"C:\\windows\\system32\\psapi.dll",
       LOAD_WITH_ALTERED_SEARCH_PATH},
      {"folder with its separator", false, L"C:\\", L"C:\\psapi.dll",
       LOAD_WITH_ALTERED_SEARCH_PATH},
      // In code page 932 the folder's ANSI form ends in the byte 5C (ソ is 83 5C), which a
      // byte-wise check would take for its separator.
      {"folder ending in a double-byte character", false, L"C:\\t\\\u30BD",
       L"C:\\t\\\u30BD\\psapi.dll", LOAD_WITH_ALTERED_SEARCH_PATH},
      {"older system, folder unknown", false, std::nullopt, std::nullopt, 0},
      {"older system, empty folder", false, L"", std::nullopt, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::optional<vsk::SystemModuleLoad> load =
        vsk::systemModuleLoad(L"psapi.dll", row.flagsKnown, row.folder);
    ASSERT_EQ(load.has_value(), row.path.has_value());
    if (!load) continue;
    EXPECT_EQ(vsk::ansiMarkingInexact(load->path), vsk::ansiMarkingInexact(*row.path));
    EXPECT_EQ(load->flags, row.flags);
  }
}

TEST(SystemModuleTest, BothWaysLoadTheSystemsDll) {
  ASSERT_NE(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory"), nullptr);
  std::optional<vsk::SystemModuleLoad> here = vsk::systemModuleLoad(L"psapi.dll");
  ASSERT_TRUE(here);
  EXPECT_EQ(here->flags, static_cast<std::uint32_t>(LOAD_LIBRARY_SEARCH_SYSTEM32));
  EXPECT_TRUE(vsk::loadSystemModule(L"psapi.dll"));

  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, static_cast<UINT>(MAX_PATH));
  std::optional<vsk::SystemModuleLoad> older =
      vsk::systemModuleLoad(L"psapi.dll", false, std::wstring(folder, length));
  ASSERT_TRUE(older);
  vsk::ModuleHandle module(LoadLibraryExW(older->path.c_str(), nullptr, older->flags));
  EXPECT_TRUE(module);
}

}  // namespace
