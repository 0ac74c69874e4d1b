// The string operations of file names: they ask the system nothing but its case mapping, and so
// run in the native build too.
#include "framework/files/FileName.h"

#include "tests/framework/files/AnsiCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vsk::FileName;

int sign(int value) { return (value > 0) - (value < 0); }

TEST(FileNameTest, CompareNoCase) {
  struct Row {
    const char* a;
    const char* b;
    int sign;
    bool codePage1252 = false;  // holds only where the ANSI code page is 1252
  };
  const Row rows[] = {
      {"c:\\Work", "C:\\WORK", 0},
      {"abc", "abcd", -1},
      {"abcd", "abc", 1},
      {"", "", 0},
      {"", "a", -1},
      {"a", "B", -1},                     // by byte value alone 'a' would sort after 'B'
      {"_", "a", 1},                      // upper case decides: '_' (0x5F) sorts after 'A' (0x41)
      {"\xE9", "z", 1},                   // bytes compare unsigned
      {"\xE4\xE9", "\xC4\xC9", 0, true},  // the system's mapping, beyond a to z
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    if (row.codePage1252 && !testing_support::ansiCodePageIs1252()) continue;
    EXPECT_EQ(sign(FileName::compareNoCase(row.a, row.b)), row.sign);
  }
}

TEST(FileNameTest, AppendNameJoinsWithOneBackslash) {
  struct Row {
    const char* folder;
    const char* name;
    const char* joined;
  };
  const Row rows[] = {
      {"C:\\data", "sub\\x.txt", "C:\\data\\sub\\x.txt"},
      {"C:\\data\\", "sub\\x.txt", "C:\\data\\sub\\x.txt"},
      {"C:\\data", "\\x.txt", "C:\\data\\x.txt"},
      {"C:\\data\\", "\\x.txt", "C:\\data\\x.txt"},
      {"", "x.txt", "x.txt"},
      {"", "\\x.txt", "\\x.txt"},
      {"C:\\data", "", "C:\\data"},
      {"C:\\data\\", "", "C:\\data\\"},
      {"C:\\data/", "x.txt", "C:\\data/\\x.txt"},  // a slash is no separator here
      {"C:\\data", "/x.txt", "C:\\data\\/x.txt"},
      {"C:\\data", "\\", "C:\\data\\"},
      {"C:\\data\\", "\\", "C:\\data\\"},
      {"\\", "\\x.txt", "\\x.txt"},
      // Only the one backslash at the joint goes: a doubled one on either side stays.
      {"C:\\data", "\\\\x.txt", "C:\\data\\\\x.txt"},
      {"C:\\data\\", "\\\\x.txt", "C:\\data\\\\x.txt"},
      {"C:\\data\\\\", "x.txt", "C:\\data\\\\x.txt"},
      {"C:\\data\\\\", "\\x.txt", "C:\\data\\\\x.txt"},
      {"\\\\", "x.txt", "\\\\x.txt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.folder) + " + " + row.name);
    FileName folder(row.folder);
    EXPECT_EQ(&folder.appendName(row.name), &folder);
    EXPECT_EQ(folder, row.joined);
  }
}

TEST(FileNameTest, SplittingIntoNameAndExtension) {
  struct Row {
    const char* name;
    const char* extension;
    const char* stripped;
    const char* withExtension;  // namePart(true)
    const char* bare;           // namePart(false)
  };
  const Row rows[] = {
      {"report.txt", "txt", "report", "report.txt", "report"},
      {"a.b\\file", "", "a.b\\file", "file", "file"},
      {"a.b/file", "", "a.b/file", "file", "file"},
      {"report.", "", "report", "report.", "report"},
      {"dir/file.tar.gz", "gz", "dir/file.tar", "file.tar.gz", "file.tar"},
      {".profile", "profile", "", ".profile", ""},
      {"C:\\Program Files\\tool.exe", "exe", "C:\\Program Files\\tool", "tool.exe", "tool"},
      {"C:\\dir\\", "", "C:\\dir\\", "", ""},
      {"C:\\dir/", "", "C:\\dir/", "", ""},
      {"noext", "", "noext", "noext", "noext"},
      {"", "", "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FileName name(row.name);
    EXPECT_EQ(name.extension(), row.extension);
    EXPECT_EQ(name.namePart(true), row.withExtension);
    EXPECT_EQ(name.namePart(false), row.bare);
    EXPECT_EQ(&name.stripExtension(), &name);
    EXPECT_EQ(name, row.stripped);
  }
}

TEST(FileNameTest, RootedRootAndTrailingBackslash) {
  struct Row {
    const char* name;
    bool rooted;
    const char* root;
    bool endsWithBackslash;
  };
  const Row rows[] = {
      {"C:x", true, "C:", false},
      {"C:\\x", true, "C:", false},
      {"\\\\server\\s", true, "\\\\server", false},
      {"\\\\server\\share\\x", true, "\\\\server", false},
      {"\\\\server", true, "", false},
      {"\\\\", true, "", true},
      {"//x", true, "", false},
      {"/\\x", false, "", false},
      {"\\x", false, "", false},
      {"\\x\\", false, "", true},
      {"/x", false, "", false},
      {"x", false, "", false},
      {"\\", false, "", true},
      {"", false, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FileName name(row.name);
    EXPECT_EQ(name.isRooted(), row.rooted);
    EXPECT_EQ(name.root(), row.root);
    EXPECT_EQ(name.endsWithBackslash(), row.endsWithBackslash);
  }
}

}  // namespace
