// Names outside the ANSI code page, handed to the real tvsweep.exe as a shell or an installer
// hands them: in UTF-16, through CreateProcessW and RegSetValueExW. The system's ANSI forms would
// turn such a name into a look-alike ("Łaźnia" into "Laznia" under code page 1252) that can name
// another, existing file; the program must act on what was named or on nothing.

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/text/AnsiText.h"
#include "tests/support/Child.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SuiteInstallation.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::listingBelow;
using testing_support::Sandbox;

constexpr const char* SandboxRoot = "C:\\tvsweep-tests\\lookalike";
const std::wstring Root = L"C:\\tvsweep-tests\\lookalike";
// "Łaźnia": two characters that no Western code page holds; "Laznia" is what best-fit makes of it.
const std::wstring Outside = L"\u0141a\u017Ania";
const std::wstring LookAlike = L"Laznia";

std::wstring program() {
  return testing_support::widened(testing_support::binaryPath("tvsweep.exe"));
}

void makeFolderW(const std::wstring& path) {
  for (std::size_t i = 3; i <= path.size(); ++i)
    if (i == path.size() || path[i] == L'\\') CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
}

void makeFileW(const std::wstring& path) {
  makeFolderW(path.substr(0, path.rfind(L'\\')));
  vsk::FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file.valid()) << "cannot make a file: " << GetLastError();
}

bool existsW(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

testing_support::ChildResult runProgram(const std::wstring& arguments,
                                        const std::wstring& currentDirectory = Root) {
  return testing_support::runChild(L"\"" + program() + L"\" " + arguments, currentDirectory);
}

class LookAlikeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPOSABLE_MACHINE();
    if (vsk::exactAnsi(Outside))
      GTEST_SKIP() << "the ANSI code page " << GetACP() << " holds the test's characters";
    sandbox = std::make_unique<Sandbox>(SandboxRoot);
  }

  std::unique_ptr<Sandbox> sandbox;
};

TEST_F(LookAlikeTest, DeleteTakesTheNamedFileOrNone) {
  struct Row {
    const char* what;
    std::wstring name;  // as given after /d:, quoted
    DWORD exitCode;
    bool outsideLeft, lookAlikeLeft, exactLeft;
  };
  const std::wstring exact = L"M\u00FCller.txt";  // "Müller.txt": in code page 1252
  const Row rows[] = {
      // The name can reach the program only with '?' for its two characters: it names no file.
      {"a name outside the code page", Root + L"\\" + Outside + L".txt", 1, true, true, true},
      {"the same, relative", Outside + L".txt", 1, true, true, true},
      {"a name that converts exactly", Root + L"\\" + exact, 0, true, true, false},
  };
  if (!vsk::exactAnsi(exact)) GTEST_SKIP() << "code page " << GetACP() << " lacks the umlaut";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (const std::wstring& name : {Outside + L".txt", LookAlike + L".txt", exact})
      makeFileW(Root + L"\\" + name);

    auto result = runProgram(L"/d:\"" + row.name + L"\"");
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(existsW(Root + L"\\" + Outside + L".txt"), row.outsideLeft);
    EXPECT_EQ(existsW(Root + L"\\" + LookAlike + L".txt"), row.lookAlikeLeft);
    EXPECT_EQ(existsW(Root + L"\\" + exact), row.exactLeft);
  }
}

// A relative name in a current folder outside the code page has no exact ANSI full path: it is
// kept as given, and the system resolves it against the very folder the caller is in.
TEST_F(LookAlikeTest, RelativeDeleteInACurrentFolderOutsideTheCodePage) {
  const std::wstring current = Root + L"\\" + Outside;
  makeFileW(current + L"\\tv.log");
  makeFileW(Root + L"\\" + LookAlike + L"\\tv.log");

  auto result = runProgram(L"/d:tv.log", current);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_FALSE(existsW(current + L"\\tv.log"));
  EXPECT_TRUE(existsW(Root + L"\\" + LookAlike + L"\\tv.log"));

  // And a missing one there is missing, not the look-alike folder's.
  result = runProgram(L"/d:tv.log", current);
  EXPECT_EQ(result.exitCode, 1u);
  EXPECT_TRUE(existsW(Root + L"\\" + LookAlike + L"\\tv.log"));
}

// A "Common Programs" folder outside the code page counts as not found: the Start-menu entries
// are skipped, in it and in its look-alike; the Program Files entries still go.
TEST_F(LookAlikeTest, StartMenuFolderOutsideTheCodePageIsNotFound) {
  testing_support::layStartMenuEntries(sandbox->path("x\\Laznia\\Programs"));
  testing_support::layProgramFilesEntries(sandbox->path("PF86"));
  const std::wstring named = Root + L"\\x\\" + Outside + L"\\Programs";
  makeFileW(named + L"\\Tarvisk\\Tarvisk Web Administration.lnk");
  testing_support::SuiteFolders folders(sandbox->path("x\\Laznia\\Programs"), sandbox->path("PF86"),
                                        sandbox->path("PF"));
  folders.commonPrograms.setWideString(named);
  const std::vector<std::string> lookAlikeBefore = listingBelow(*sandbox, "x\\Laznia\\Programs");

  for (const wchar_t* arguments : {L"", L"/u"}) {
    SCOPED_TRACE(vsk::ansiMarkingInexact(arguments));
    auto result = runProgram(arguments);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(listingBelow(*sandbox, "x\\Laznia\\Programs"), lookAlikeBefore);
    EXPECT_TRUE(existsW(named + L"\\Tarvisk\\Tarvisk Web Administration.lnk"));
    EXPECT_FALSE(sandbox->exists("PF86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm"));
  }
}

}  // namespace
