// The string operations of file names in code page 932, where the trail byte of "ソ" and "表" is
// 0x5C: "C:\t\ソ" does not end with a backslash, and "ソTarviskCC.exe" is one component.
#include "framework/files/FileName.h"
#include "tests/framework/files/DoubleByteCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::DoubleByteCodePage;
using vsk::FileName;

const std::string so = testing_support::So;
const std::string hyou = testing_support::Hyou;

TEST_F(DoubleByteCodePage, FileNamePartsStepByCharacters) {
  struct Row {
    std::string name;
    std::string withExtension;  // namePart(true)
    std::string extension;
    bool endsWithBackslash;
    std::string root;
  };
  const Row rows[] = {
      {"C:\\t\\" + so, so, "", false, "C:"},
      {"C:\\t\\" + so + "TarviskCC.exe", so + "TarviskCC.exe", "exe", false, "C:"},
      {"C:\\" + hyou + ".d\\x", "x", "", false, "C:"},
      {"C:\\t\\" + so + "\\", "", "", true, "C:"},
      {"\\\\srv" + hyou + "\\share\\x", "x", "", false, "\\\\srv" + hyou},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const FileName name(row.name);
    EXPECT_EQ(name.namePart(true), row.withExtension);
    EXPECT_EQ(name.extension(), row.extension);
    EXPECT_EQ(name.endsWithBackslash(), row.endsWithBackslash);
    EXPECT_EQ(name.root(), row.root);
  }
}

TEST_F(DoubleByteCodePage, AppendNameAddsTheSeparatorAfterATrailByte) {
  struct Row {
    std::string folder;
    std::string name;
    std::string joined;
  };
  const Row rows[] = {
      {"C:\\SM\\" + so, "Tarvisk\\x.lnk", "C:\\SM\\" + so + "\\Tarvisk\\x.lnk"},
      {"C:\\SM\\" + so + "\\", "x", "C:\\SM\\" + so + "\\x"},
      {"C:\\SM\\" + so, "\\x", "C:\\SM\\" + so + "\\x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.folder + " + " + row.name);
    FileName folder(row.folder);
    EXPECT_EQ(folder.appendName(row.name), row.joined);
  }
}

TEST_F(DoubleByteCodePage, CompareNoCaseLeavesTrailBytesAlone) {
  // "ヂ" (83 61) and "ア" (83 41) differ only in a trail byte that is an ASCII letter.
  EXPECT_NE(FileName::compareNoCase(testing_support::Di, testing_support::A), 0);
  EXPECT_EQ(FileName::compareNoCase("a" + hyou, "A" + hyou), 0);
}

}  // namespace
