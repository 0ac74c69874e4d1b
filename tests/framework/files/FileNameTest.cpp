#include "framework/files/FileName.h"

#include "framework/platform/core/Win.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using vsk::DisplayNoQuotes;
using vsk::DisplayRelative;
using vsk::FileName;

std::string currentDirectoryNow() {
  char buffer[MAX_PATH];
  DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
  return length > 0 && length < MAX_PATH ? std::string(buffer, length) : std::string();
}

std::optional<std::string> environmentValue(const char* name) {
  char buffer[MAX_PATH];
  DWORD length = GetEnvironmentVariableA(name, buffer, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return std::string(buffer, length);
}

void setEnvironmentValue(const char* name, const std::optional<std::string>& value) {
  SetEnvironmentVariableA(name, value ? value->c_str() : nullptr);
}

// Real folders C:\work, C:\My Work and, where a drive D: exists, D:\x; the process's current
// directory and the per-drive directories "=C:" and "=D:" are put back afterwards.
class FileNameOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::runningUnderWine() && !testing_support::machineMayBeChanged())
      GTEST_SKIP() << "replaces C:\\work: runs only under Wine or on a disposable machine";
    savedDirectory = currentDirectoryNow();
    savedC = environmentValue("=C:");
    savedD = environmentValue("=D:");
    work = std::make_unique<testing_support::Sandbox>("C:\\work");
    work->makeFolder("sub");
    work->makeFile("f.txt");
    myWork = std::make_unique<testing_support::Sandbox>("C:\\My Work");
    if (GetFileAttributesA("D:\\") != INVALID_FILE_ATTRIBUTES)
      onD = std::make_unique<testing_support::Sandbox>("D:\\x");
  }

  void TearDown() override {
    if (savedDirectory.empty()) return;
    SetCurrentDirectoryA(savedDirectory.c_str());
    setEnvironmentValue("=C:", savedC);
    setEnvironmentValue("=D:", savedD);
  }

  // Under Wine the prefix always has D:; elsewhere a machine without one skips.
  bool requireDriveD() {
    if (onD) return true;
    EXPECT_FALSE(testing_support::runningUnderWine()) << "the Wine prefix has no drive D:";
    return false;
  }

  std::string savedDirectory;
  std::optional<std::string> savedC;
  std::optional<std::string> savedD;
  std::unique_ptr<testing_support::Sandbox> work;
  std::unique_ptr<testing_support::Sandbox> myWork;
  std::unique_ptr<testing_support::Sandbox> onD;
};

TEST_F(FileNameOnDisk, IsExistingFileTellsFilesFromFolders) {
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\work"));
  struct Row {
    const char* name;
    bool exists;
  };
  const Row rows[] = {
      {"C:\\work\\f.txt", true},     {"f.txt", true},
      {"C:\\WORK\\F.TXT", true},     {"C:\\work\\sub", false},
      {"C:\\work\\sub\\", false},    {"C:\\work\\missing.txt", false},
      {"C:\\missing\\f.txt", false}, {"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FileName(row.name).isExistingFile(), row.exists);
  }
}

TEST_F(FileNameOnDisk, FullPathsAndTheCurrentDirectory) {
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\work"));
  EXPECT_EQ(FileName("x").currentDirectory(), "C:\\work");

  std::string deep;  // relative, 330 characters, plain components
  while (deep.size() < 320) deep += "abcdefghij\\";
  deep += "file.txt";
  struct Row {
    const char* what;
    std::string name;
    std::string full;
  };
  const Row rows[] = {
      {"relative", "a.txt", "C:\\work\\a.txt"},
      {"empty: the current directory", "", "C:\\work"},
      {"parent", "..\\x", "C:\\x"},
      {"slashes and dots", "sub/./b", "C:\\work\\sub\\b"},
      {"drive root relative", "\\a", "C:\\a"},
      {"drive relative", "c:a", "C:\\work\\a"},
      {"full already", "C:\\work\\a.txt", "C:\\work\\a.txt"},
      // Past 259 characters too, whatever the name holds.
      {"relative, long", deep, "C:\\work\\" + deep},
      {"dots in the leading part, long", "C:\\work\\.\\sub\\..\\" + deep, "C:\\work\\" + deep},
      {"drive relative, long", "C:" + deep, "C:\\work\\" + deep},
      {"dots near the end, long", deep + "\\..\\x",
       "C:\\work\\" + deep.substr(0, deep.rfind('\\')) + "\\x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FileName name(row.name);
    EXPECT_EQ(name.fullPathOf(), row.full);
    EXPECT_EQ(name, row.name);
    EXPECT_EQ(&name.makeFullPath(), &name);
    EXPECT_EQ(name, row.full);
  }
}

struct DisplayRow {
  const char* current;  // the process's current directory
  const char* onD;      // the current directory of D: ("=D:"); nullptr: its root
  const char* name;
  int maxLength;
  unsigned flags;
  const char* shown;
};

void expectShown(const DisplayRow& row) {
  SCOPED_TRACE(std::string(row.name) + " in " + row.current + ", D: at " +
               (row.onD ? row.onD : "root") + ", limit " + std::to_string(row.maxLength) +
               ", flags " + std::to_string(row.flags));
  ASSERT_TRUE(SetCurrentDirectoryA(row.current));
  setEnvironmentValue("=C:", std::nullopt);
  setEnvironmentValue("=D:", row.onD ? std::optional<std::string>(row.onD) : std::nullopt);
  std::string before = currentDirectoryNow();
  EXPECT_EQ(FileName(row.name).displayName(row.maxLength, row.flags), row.shown);
  EXPECT_EQ(currentDirectoryNow(), before);
}

constexpr unsigned R = DisplayRelative;
constexpr unsigned RQ = DisplayRelative | DisplayNoQuotes;

TEST_F(FileNameOnDisk, DisplayNameOnTheCurrentDrive) {
  const DisplayRow rows[] = {
      {"C:\\work", nullptr, "C:\\work\\sub\\a.txt", 0, R, "sub\\a.txt"},
      {"C:\\work", nullptr, "c:\\WORK", 0, R, "."},
      {"c:\\work", nullptr, "C:\\work\\a.txt", 0, R, "a.txt"},
      {"C:\\work", nullptr, "C:\\other\\a.txt", 0, R, "\\other\\a.txt"},
      {"C:\\work", nullptr, "\\work\\a.txt", 0, R, "a.txt"},
      {"C:\\work", nullptr, "sub\\a.txt", 0, R, "sub\\a.txt"},
      {"C:\\work", nullptr, "C:\\workshop\\a.txt", 0, R, "\\workshop\\a.txt"},
      {"C:\\work", nullptr, "C:\\wor", 0, R, "\\wor"},
      {"C:\\", nullptr, "C:\\a.txt", 0, R, "a.txt"},
      {"C:\\", nullptr, "\\a.txt", 0, R, "\\a.txt"},
      {"C:\\", nullptr, "C:\\", 0, R, "."},
      // A shorter form that would name another file, or none, is not shown: "\x" is C:\x.
      {"C:\\work", nullptr, "C:\\work\\\\x", 0, R, "C:\\work\\\\x"},
      {"C:\\work", nullptr, "C:\\work\\", 0, R, "C:\\work\\"},
      // Without DisplayRelative: no reference, the drive letter in upper case.
      {"C:\\work", nullptr, "c:\\x\\a.txt", 0, 0, "C:\\x\\a.txt"},
      {"C:\\work", nullptr, "C:\\work\\a.txt", 0, 0, "C:\\work\\a.txt"},
      {"C:\\work", nullptr, "", 0, 0, ""},
      {"C:\\work", nullptr, "", 0, R, "<none>"},
      {"C:\\work", nullptr, "", 0, RQ, "<none>"},
      // Special names are never relative.
      {"C:\\work", nullptr, "\\\\server\\share\\a.txt", 0, R, "\\\\server\\share\\a.txt"},
      {"C:\\work", nullptr, "/x/y", 0, R, "/x/y"},
      {"C:\\", nullptr, "\\\\a.txt", 0, R, "\\\\a.txt"},
      // Quotes are decided on the whole name.
      {"C:\\My Work", nullptr, "C:\\My Work\\a.txt", 0, R, "\"a.txt\""},
      {"C:\\My Work", nullptr, "C:\\My Work\\a.txt", 0, RQ, "a.txt"},
      {"C:\\work", nullptr, "C:\\My Work\\a.txt", 0, 0, "\"C:\\My Work\\a.txt\""},
      {"C:\\work", nullptr, "C:\\a b\\ccc\\file.txt", 14, 0, "\"C:\\...\\ccc\\file.txt\""},
      // The length limit counts the rest alone and never cuts the last component.
      {"C:\\work", nullptr, "C:\\aaa\\bbb\\ccc\\file.txt", 15, 0, "C:\\...\\ccc\\file.txt"},
      {"C:\\work", nullptr, "C:\\aaa\\bbb", 8, 0, "C:\\aaa\\bbb"},
      {"C:\\work", nullptr, "C:\\aaa\\bbb", 7, 0, "C:\\...\\bbb"},
      {"C:\\work", nullptr, "C:\\averyverylongname.txt", 5, 0, "C:\\averyverylongname.txt"},
      {"C:\\work", nullptr, "C:\\work\\aaa\\bbb\\c.txt", 6, R, "\\...\\c.txt"},
      {"C:\\work", nullptr, "C:/aaa/bbb/file.txt", 5, 0, "C:/aaa/bbb/file.txt"},
  };
  for (const DisplayRow& row : rows) expectShown(row);
}

TEST_F(FileNameOnDisk, DisplayNameOnAnotherDrive) {
  if (!requireDriveD()) GTEST_SKIP() << "no drive D:";
  const DisplayRow rows[] = {
      {"C:\\work", nullptr, "D:\\x\\a.txt", 0, R, "D:\\x\\a.txt"},
      {"C:\\work", nullptr, "D:\\", 0, R, "D:."},
      {"C:\\work", "D:\\x", "D:\\x\\a.txt", 0, R, "D:a.txt"},
      {"C:\\work", "D:\\x", "d:\\X", 0, R, "D:."},
      {"C:\\work", "D:\\x", "D:\\xy\\a.txt", 0, R, "D:\\xy\\a.txt"},
      {"C:\\work", "D:\\x", "D:a.txt", 0, R, "D:a.txt"},
      {"C:\\work", "d:\\X", "D:\\x\\a.txt", 0, R, "D:a.txt"},
      {"C:\\work", "D:\\x", "D:\\x\\a.txt", 0, 0, "D:\\x\\a.txt"},
      // D:'s directory can't be made current: no relative form.
      {"C:\\work", "D:\\missing", "D:\\x\\a.txt", 0, R, "D:\\x\\a.txt"},
      {"C:\\work", nullptr, "Q:\\a.txt", 0, R, "Q:\\a.txt"},
      // The current directory on D:, a name on C: whose own directory is its root.
      {"D:\\x", nullptr, "D:\\x\\a.txt", 0, R, "a.txt"},
      {"D:\\x", nullptr, "C:\\work\\a.txt", 0, R, "C:\\work\\a.txt"},
      {"D:\\x", nullptr, "C:\\a.txt", 0, R, "C:\\a.txt"},
  };
  for (const DisplayRow& row : rows) expectShown(row);
}

}  // namespace
