#include "framework/platform/files/FileSystem.h"

#include "framework/errors/Exception.h"
#include "framework/files/File.h"
#include "framework/files/FileImplWin.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/files/ExactDelete.h"
#include "framework/platform/files/FileOpen.h"
#include "framework/platform/files/SystemPaths.h"
#include "framework/platform/text/AnsiText.h"
#include "tests/framework/files/DoubleByteCodePage.h"
#include "tests/support/Child.h"
#include "tests/support/FileErrors.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScopedReplacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using testing_support::contentOf;
using testing_support::DoubleByteCodePage;
using testing_support::fileErrorOf;
using testing_support::Sandbox;
using testing_support::widened;

constexpr const char* SandboxRoot = "C:\\tvsweep-tests\\file-system";
// Its own, since the run in code page 932 goes beside the others.
constexpr const char* DoubleByteSandboxRoot = "C:\\tvsweep-tests\\file-system-932";

// The process's current directory, made a given folder for one test and put back afterwards.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& folder) {
    wchar_t buffer[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
    if (length > 0 && length < MAX_PATH) previous.assign(buffer, length);
    EXPECT_TRUE(SetCurrentDirectoryW(widened(folder).c_str())) << folder;
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;
  ~CurrentDirectory() { SetCurrentDirectoryW(previous.c_str()); }

 private:
  std::wstring previous = L"C:\\";
};

// A folder below the sandbox whose full path has exactly length characters, in names of at most
// 200 characters (a file system takes 255 at most).
std::string folderOfLength(const Sandbox& sandbox, std::size_t length) {
  std::string folder = sandbox.root();
  while (folder.size() + 1 < length) {
    folder.push_back('\\');
    folder.append(std::min<std::size_t>(length - folder.size(), 200), 'd');
  }
  return folder;
}

TEST(FileSystemTest, NamesBeyondMaxPathTakeTheExtendedFormOfTheirFullPath) {
  Sandbox sandbox(SandboxRoot);
  // A current folder that leaves 11 characters for a relative name within MAX_PATH - 1.
  const std::string deep = folderOfLength(sandbox, 247);
  sandbox.makeFolder(deep.substr(sandbox.root().size() + 1));
  CurrentDirectory here(deep);
  const std::string full259 = deep + "\\" + std::string(259 - deep.size() - 1, 'f');
  const std::string full260 = full259 + "g";
  const std::wstring extended260 = L"\\\\?\\" + widened(full260);
  const std::string unc = "\\\\server\\share\\" + std::string(250, 'u');
  struct Row {
    const char* what;
    std::string name;
    std::wstring systemName;
  };
  const Row rows[] = {
      {"short and absolute: as given", "C:\\data\\a.txt", L"C:\\data\\a.txt"},
      {"short full path: relative stays relative", "a.txt", L"a.txt"},
      {"drive-relative stays so", "C:a.txt", L"C:a.txt"},
      {"device name stays", "NUL", L"NUL"},
      {"empty stays empty, for the system to refuse", "", L""},
      {"full path of 259 characters: as given", full259, widened(full259)},
      {"full path of 260 characters: extended", full260, extended260},
      {"relative name in a deep folder: extended full path", full260.substr(deep.size() + 1),
       extended260},
      {"dots and slashes are resolved first", deep + "/x/../" + full260.substr(deep.size() + 1),
       extended260},
      {"a long name with a short full path: extended too",
       "C:\\" + std::string(300, 'x') + "\\..\\a.txt", L"\\\\?\\C:\\a.txt"},
      {"UNC: the UNC extended form", unc, L"\\\\?\\UNC\\server\\share\\" + std::wstring(250, L'u')},
      {"extended form given: as given", "\\\\?\\" + full260, extended260},
      {"extended form given with dots: not resolved", "\\\\?\\C:\\a\\..\\" + std::string(300, 'b'),
       L"\\\\?\\C:\\a\\..\\" + std::wstring(300, L'b')},
      {"device form given: as given", "\\\\.\\C:\\" + std::string(300, 'c'),
       L"\\\\.\\C:\\" + std::wstring(300, L'c')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    vsk::SystemResult<std::wstring> name = vsk::systemFileName(row.name);
    EXPECT_EQ(name.error, vsk::NoSystemError);
    EXPECT_EQ(name.value, row.systemName);
  }
}

TEST(FileSystemTest, AFullPathBeyondTheLongestPathIsRefused) {
  const std::string name = "C:\\" + std::string(32765, 'a');  // 32768 characters
  EXPECT_EQ(vsk::systemFileName(name).error, vsk::SystemError{ERROR_FILENAME_EXCED_RANGE});
  EXPECT_EQ(vsk::deleteExactly(name, vsk::DeleteKind::File).error,
            vsk::SystemError{ERROR_FILENAME_EXCED_RANGE});
  // The longest path itself is formed.
  const std::string longest = "C:\\" + std::string(32764, 'a');
  EXPECT_EQ(vsk::systemFileName(longest).value, L"\\\\?\\" + widened(longest));
}

// The calls of GetFullPathNameW, counted through the one function that makes them, and passed on.
int fullPathCalls = 0;
unsigned long countedFullPath(const wchar_t* name, unsigned long size, wchar_t* buffer) {
  ++fullPathCalls;
  return GetFullPathNameW(name, size, buffer, nullptr);
}

// A delete completes its name once: the name the calls take and the full path the walk follows
// come from one GetFullPathNameW.
TEST(FileSystemTest, ADeleteCompletesItsNameOnce) {
  Sandbox sandbox(SandboxRoot);
  CurrentDirectory here(sandbox.root());
  const std::string deep = folderOfLength(sandbox, 290);
  sandbox.makeFolder(deep.substr(sandbox.root().size() + 1));
  const std::string file = sandbox.path("a.txt");
  struct Row {
    const char* what;
    std::string name;
    std::string file;  // the file the name names
    int calls;
  };
  const Row rows[] = {
      {"absolute", file, file, 1},
      {"relative", "a.txt", file, 1},
      {"device form: its dots resolved", "\\\\.\\" + sandbox.path("x\\..\\a.txt"), file, 1},
      {"extended form: taken as given", "\\\\?\\" + file, file, 0},
      // One completion whose first buffer of MAX_PATH characters is too small.
      {"beyond MAX_PATH: the buffer regrown once", deep + "\\a.txt", deep + "\\a.txt", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::makeFileAt(row.file, "x");
    fullPathCalls = 0;
    {
      testing_support::ScopedReplacement counted(vsk::replaceFullPathCallForTesting,
                                                 &countedFullPath);
      EXPECT_EQ(vsk::deleteExactly(row.name, vsk::DeleteKind::File).outcome,
                vsk::DeleteOutcome::Deleted);
    }
    EXPECT_EQ(fullPathCalls, row.calls);
    EXPECT_FALSE(testing_support::pathExists(row.file));
  }
}

// The file object's open and create complete the name once as well: the full path it keeps and
// the name its calls take come from one GetFullPathNameW, however many opens the create tries.
TEST(FileSystemTest, AFileOpenCompletesItsNameOnce) {
  Sandbox sandbox(SandboxRoot);
  CurrentDirectory here(sandbox.root());
  const std::string deep = folderOfLength(sandbox, 290);
  sandbox.makeFolder(deep.substr(sandbox.root().size() + 1));
  const std::string file = sandbox.path("a.txt");
  struct Row {
    const char* what;
    std::string name;
    std::string fullPath;  // the name the file object keeps
    bool create;           // create (CREATE_NEW, then TRUNCATE_EXISTING) rather than open
    int calls;
  };
  const Row rows[] = {
      {"open, absolute", file, file, false, 1},
      {"open, relative", "a.txt", file, false, 1},
      {"open, extended form: taken as given", "\\\\?\\" + file, "\\\\?\\" + file, false, 0},
      {"open beyond MAX_PATH: the buffer regrown once", deep + "\\a.txt", deep + "\\a.txt", false,
       2},
      {"create over an existing file: two opens", "a.txt", file, true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::makeFileAt(row.fullPath.starts_with("\\\\?\\") ? file : row.fullPath, "x");
    fullPathCalls = 0;
    {
      testing_support::ScopedReplacement counted(vsk::replaceFullPathCallForTesting,
                                                 &countedFullPath);
      vsk::FileImplWin impl;
      if (row.create)
        impl.create(row.name.c_str(), vsk::ModeWrite);
      else
        impl.open(row.name.c_str(), vsk::ModeRead);
      EXPECT_TRUE(impl.isOpen());
      EXPECT_EQ(impl.name(), row.fullPath);
    }
    EXPECT_EQ(fullPathCalls, row.calls);
  }
}

// A failed completion is a failure, with the system's error: the name stays as it was given, and
// the delete and the file calls find nothing by it.
unsigned long failedFullPath(const wchar_t*, unsigned long, wchar_t*) {
  SetLastError(ERROR_BAD_PATHNAME);
  return 0;
}

TEST(FileSystemTest, AFailedCompletionIsTheSystemsError) {
  Sandbox sandbox(SandboxRoot);
  const std::string file = sandbox.path("a.txt");
  sandbox.makeFile("a.txt");
  testing_support::ScopedReplacement failing(vsk::replaceFullPathCallForTesting, &failedFullPath);
  const vsk::SystemError badPath = ERROR_BAD_PATHNAME;
  EXPECT_EQ(vsk::fullPathName(file).error, badPath);
  EXPECT_EQ(vsk::wideFullPath(widened(file)).error, badPath);
  EXPECT_EQ(vsk::systemFileName(file).error, badPath);
  EXPECT_EQ(vsk::fileAttributes(file).error, badPath);
  const vsk::DeleteResult deleted = vsk::deleteExactly(file, vsk::DeleteKind::File);
  EXPECT_EQ(deleted.outcome, vsk::DeleteOutcome::Missing);
  EXPECT_EQ(deleted.error, badPath);
  EXPECT_EQ(vsk::FileName(file).fullPathOf(), file);
  EXPECT_EQ(vsk::FileName("a.txt").fullPathOf(), "a.txt");
  EXPECT_TRUE(testing_support::pathExists(file));
}

// Each wrapper and the file object, on a file and a folder some 300 characters deep: the ANSI
// functions stop at MAX_PATH and would find nothing there. Wine's wide functions take such a path
// also without the extended-length form, which Windows needs; the rows above check that form.
TEST(FileSystemTest, EveryCallReachesAFileBeyondMaxPath) {
  Sandbox sandbox(SandboxRoot);
  const std::string folder = folderOfLength(sandbox, 290);
  const std::string file = folder + "\\" + std::string(20, 'f') + ".txt";
  sandbox.makeFolder(folder.substr(sandbox.root().size() + 1));

  vsk::File written{vsk::FileName(file)};
  written.open(vsk::ModeWrite);
  written.write("long", 4);
  written.close();
  EXPECT_EQ(contentOf(file), "long");
  EXPECT_TRUE(vsk::isExistingFile(file));
  EXPECT_FALSE(vsk::isExistingFile(folder));
  vsk::SystemResult<std::uint32_t> attributes = vsk::fileAttributes(folder);
  EXPECT_TRUE(attributes.ok());
  EXPECT_NE(attributes.value & FILE_ATTRIBUTE_DIRECTORY, 0u);

  EXPECT_EQ(vsk::deleteExactly(folder, vsk::DeleteKind::Folder).error,
            vsk::SystemError{ERROR_DIR_NOT_EMPTY});
  EXPECT_TRUE(vsk::File(vsk::FileName(file)).remove());
  EXPECT_FALSE(testing_support::pathExists(file));
  EXPECT_EQ(vsk::deleteExactly(file, vsk::DeleteKind::File).outcome, vsk::DeleteOutcome::Missing);
  {
    vsk::FileImplWin made;
    made.create(file.c_str(), vsk::ModeWrite);
    EXPECT_TRUE(made.isOpen());
  }
  EXPECT_EQ(vsk::deleteExactly(file, vsk::DeleteKind::File).outcome, vsk::DeleteOutcome::Deleted);
  EXPECT_EQ(vsk::deleteExactly(folder, vsk::DeleteKind::Folder).outcome,
            vsk::DeleteOutcome::Deleted);
  EXPECT_FALSE(testing_support::pathExists(folder));
}

// The rows of a code page in which some byte sequences mean nothing: 932, where a lead byte
// needs a trail byte of 0x40-0x7E or 0x80-0xFC. Under 1252, the tests' usual code page, Wine
// defines every byte.
// What the system's ANSI functions would have made of the name: the code page's default
// character for the undefined sequence.
std::wstring lenientWide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                  wide.data(), static_cast<int>(wide.size()));
  wide.resize(units > 0 ? static_cast<std::size_t>(units) : 0);
  return wide;
}

TEST_F(DoubleByteCodePage, ANameWithAnUndefinedSequenceNamesNoFile) {
  Sandbox sandbox(DoubleByteSandboxRoot);
  // 0x81 is a lead byte; '.' is no trail byte.
  const std::string name = sandbox.path("a\x81.txt");
  // The file that a lenient conversion names; it must stay.
  const std::wstring lookAlike = lenientWide(name);
  ASSERT_NE(lookAlike.find(L'\u30FB'), std::wstring::npos);
  vsk::FileHandle made(CreateFileW(lookAlike.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(made.valid());
  made.reset();

  const vsk::SystemError untranslatable = ERROR_NO_UNICODE_TRANSLATION;
  EXPECT_EQ(vsk::systemFileName(name).error, untranslatable);
  EXPECT_EQ(vsk::fullPathName(name).error, untranslatable);
  EXPECT_EQ(vsk::fileAttributes(name).error, untranslatable);
  EXPECT_FALSE(vsk::isExistingFile(name));
  EXPECT_EQ(vsk::deleteExactly(name, vsk::DeleteKind::File).error, untranslatable);
  EXPECT_EQ(vsk::deleteExactly(name, vsk::DeleteKind::Folder).error, untranslatable);
  EXPECT_EQ(vsk::setCurrentDirectory(sandbox.path("\x81")), untranslatable);
  EXPECT_EQ(vsk::openFile(vsk::systemFileName(name), {GENERIC_READ, 0, OPEN_EXISTING, 0}).error,
            untranslatable);
  EXPECT_EQ(vsk::completeName(name).fullPath.error, untranslatable);
  EXPECT_EQ(vsk::completeName(name).forCalls.error, untranslatable);
  EXPECT_EQ(vsk::File(vsk::FileName(name)).removeWithOutcome(), vsk::DeleteOutcome::Missing);
  vsk::File file{vsk::FileName(name)};
  auto error = fileErrorOf([&] { file.open(vsk::ModeWrite); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->getSystemError(), unsigned{ERROR_NO_UNICODE_TRANSLATION});

  EXPECT_EQ(GetFileAttributesW(lookAlike.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(sandbox.list().size(), 1u);
}

}  // namespace
