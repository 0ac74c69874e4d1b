#include "framework/platform/core/SizedCall.h"
#include "framework/platform/files/ModuleFileName.h"
#include "framework/platform/files/SystemPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in for a call of the GetCurrentDirectoryW kind that holds text, records the buffer
// sizes it was given and answers as the system does.
struct FakeTextCall {
  std::wstring text;
  std::vector<DWORD> sizes;

  DWORD operator()(wchar_t* buffer, DWORD size) {
    sizes.push_back(size);
    if (text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
  }
};

TEST(SizedCallTest, TextIsWholeWhateverTheInitialSize) {
  const std::wstring longText = L"C:\\" + std::wstring(300, L'a') + L"\\end.txt";
  struct Row {
    const char* what;
    std::size_t textLength;
    std::size_t initialSize;
    std::vector<DWORD> sizes;  // the buffer sizes of the calls, in order
  };
  const Row rows[] = {
      {"zero initial size is taken as one", 10, 0, {1, 11}},
      {"tiny buffer", 10, 1, {1, 11}},
      {"room for the text but not its NUL", 10, 10, {10, 11}},
      {"exact room", 10, 11, {11}},
      {"longer than MAX_PATH from the default size",
       longText.size(),
       MAX_PATH,
       {MAX_PATH, static_cast<DWORD>(longText.size() + 1)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakeTextCall call{longText.substr(0, row.textLength), {}};
    auto text = vsk::callForText(
        [&call](wchar_t* buffer, DWORD size) { return call(buffer, size); }, row.initialSize);
    EXPECT_TRUE(text.ok());
    EXPECT_EQ(text.value, call.text);
    EXPECT_EQ(call.sizes, row.sizes);
  }
}

TEST(SizedCallTest, FailureAndRunawayAnswersFail) {
  struct Row {
    const char* what;
    DWORD answer;  // what the call returns every time
    vsk::SystemError error;
  };
  const Row rows[] = {
      {"the call fails: its own error", 0, ERROR_BAD_PATHNAME},
      {"asks for the size it already had", 4, ERROR_FILENAME_EXCED_RANGE},
      {"asks for more than any path", 0x7FFFFFFF, ERROR_FILENAME_EXCED_RANGE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int calls = 0;
    auto text = vsk::callForText(
        [&](wchar_t*, DWORD) {
          ++calls;
          SetLastError(ERROR_BAD_PATHNAME);
          return row.answer;
        },
        4);
    EXPECT_EQ(text.error, row.error);
    EXPECT_EQ(calls, 1);
  }
}

TEST(SizedCallTest, SystemCallsRegrowFromATinyBuffer) {
  char directory[MAX_PATH];
  DWORD length = GetCurrentDirectoryA(MAX_PATH, directory);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
  std::string current(directory, length);
  std::string inCurrent = current + (current.back() == '\\' ? "" : "\\") + "a.txt";

  char module[MAX_PATH];
  DWORD moduleLength = GetModuleFileNameA(nullptr, module, MAX_PATH);
  ASSERT_GT(moduleLength, 0u);
  ASSERT_LT(moduleLength, static_cast<DWORD>(MAX_PATH));
  std::string modulePath(module, moduleLength);  // the build folder's path is ASCII
  ASSERT_NE(modulePath.find("framework_tests.exe"), std::string::npos) << modulePath;

  for (std::size_t initialSize : {std::size_t{1}, std::size_t{2}, inCurrent.size(),
                                  std::size_t{moduleLength}, std::size_t{MAX_PATH}}) {
    SCOPED_TRACE("initial size " + std::to_string(initialSize));
    EXPECT_EQ(vsk::fullPathName("a.txt", initialSize).value, inCurrent);
    // GetModuleFileNameA cuts silently (without a NUL under Wine) instead of asking for a size.
    const vsk::SystemResult<std::string> moduleName = vsk::moduleFileName(nullptr, initialSize);
    EXPECT_TRUE(moduleName.ok()) << moduleName.error;
    EXPECT_EQ(moduleName.value, modulePath);
    EXPECT_EQ(vsk::currentDirectoryPath(initialSize).value, current);
    EXPECT_EQ(vsk::callForText(
                  [](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); },
                  initialSize)
                  .value,
              std::wstring(current.begin(), current.end()));  // the build folder: ASCII
  }
}

// A current folder with a character outside the ANSI code page has no exact ANSI form, and
// neither has a full path formed in it: a failure instead of a look-alike that names another
// folder ("Laznia" for "Łaźnia" under code page 1252).
TEST(SizedCallTest, PathsWithoutAnExactAnsiFormFail) {
  const std::wstring folder = L"C:\\tvsweep-tests\\sized-\u0141a\u017Ania";
  CreateDirectoryW(L"C:\\tvsweep-tests", nullptr);
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  std::wstring before(MAX_PATH, L'\0');
  before.resize(GetCurrentDirectoryW(MAX_PATH, before.data()));
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  if (GetACP() == 1252) {
    const vsk::SystemError untranslatable = ERROR_NO_UNICODE_TRANSLATION;
    EXPECT_EQ(vsk::currentDirectoryPath().error, untranslatable);
    EXPECT_EQ(vsk::fullPathName("tv.log").error, untranslatable);
  }
  // A full path that leaves the folder converts again.
  EXPECT_EQ(vsk::fullPathName("..\\tv.log").value, "C:\\tvsweep-tests\\tv.log");
  SetCurrentDirectoryW(before.c_str());
  RemoveDirectoryW(folder.c_str());
}

// A failed read is a failure with the call's error, never an empty name that reads as found.
TEST(SizedCallTest, ModuleFileNameOfAMissingModuleFailsWithTheSystemsError) {
  const vsk::SystemResult<std::string> name =
      vsk::moduleFileName(reinterpret_cast<HMODULE>(0x10), 1);
  EXPECT_EQ(name.error, vsk::SystemError{ERROR_MOD_NOT_FOUND});
  EXPECT_EQ(name.value, "");
  EXPECT_EQ(vsk::wideModuleFileName(reinterpret_cast<HMODULE>(0x10)).error,
            vsk::SystemError{ERROR_MOD_NOT_FOUND});
}

}  // namespace
