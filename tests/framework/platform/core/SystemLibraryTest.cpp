// The one way the program reaches entries of DLLs it does not import: from the system folder
// only, and kept loaded for the rest of the process.

#include "framework/platform/core/SystemLibrary.h"

#include "tests/support/Wine.h"

#include <gtest/gtest.h>

namespace {

using GetProcessImageFileNameFn = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD);

TEST(SystemLibraryTest, EntriesOfTheSystemsDllAndNoneItLacks) {
  const vsk::SystemLibrary psApi(L"psapi.dll");
  ASSERT_TRUE(psApi.loaded());
  const GetProcessImageFileNameFn found = psApi.entry("GetProcessImageFileNameW");
  EXPECT_EQ(reinterpret_cast<void*>(found),
            reinterpret_cast<void*>(GetProcAddress(psApi.handle(), "GetProcessImageFileNameW")));
  EXPECT_NE(found, nullptr);
  const GetProcessImageFileNameFn missing = psApi.entry("NoSuchEntry");
  EXPECT_EQ(missing, nullptr);
}

TEST(SystemLibraryTest, ADllBesideTheProgramIsNotTaken) {
  // The planted module lies in the test program's own folder, which a bare-name load searches
  // first; the system folder has no module of that name.
  ASSERT_NE(GetFileAttributesA(testing_support::binaryPath("planted_psapi.dll").c_str()),
            INVALID_FILE_ATTRIBUTES);
  const vsk::SystemLibrary planted(L"planted_psapi.dll");
  EXPECT_FALSE(planted.loaded());
  const GetProcessImageFileNameFn entry = planted.entry("GetProcessImageFileNameW");
  EXPECT_EQ(entry, nullptr);
}

TEST(SystemLibraryTest, TheModuleStaysLoadedWhateverFreesIt) {
  // A module that nothing else of the test program loads: without the pin, the library's own
  // reference would be the only one, and freeing it would unload the module.
  ASSERT_EQ(GetModuleHandleW(L"msacm32.dll"), nullptr);
  const vsk::SystemLibrary audio(L"msacm32.dll");
  ASSERT_TRUE(audio.loaded());
  EXPECT_EQ(GetModuleHandleW(L"msacm32.dll"), audio.handle());
  for (int i = 0; i < 3; ++i) FreeLibrary(audio.handle());
  EXPECT_EQ(GetModuleHandleW(L"msacm32.dll"), audio.handle());
  EXPECT_NE(GetProcAddress(audio.handle(), "acmGetVersion"), nullptr);
}

}  // namespace
