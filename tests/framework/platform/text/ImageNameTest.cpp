// The image-name match in UTF-16, against names that a byte-wise or best-fit comparison takes
// for the control center's.

#include "framework/platform/text/ImageName.h"

#include "framework/platform/text/AnsiText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ImageNameTest, OnlyTheWholeFileNameMatchesWithoutRegardToCase) {
  struct Row {
    const wchar_t* imagePath;
    bool matches;
  };
  const Row rows[] = {
      {L"TarviskCC.exe", true},
      {L"TARVISKCC.EXE", true},
      {L"tarviskcc.exe", true},
      {L"C:\\Program Files\\Tarvisk\\TarviskCC.exe", true},
      {L"C:\\a/b\\c/TarviskCC.exe", true},
      {L"C:/a/b\\TarviskCC.exe", true},
      {L"\\Device\\HarddiskVolume1\\Tarvisk\\TarviskCC.exe", true},
      // In code page 932 the ANSI form of the first ends in the bytes 5C "TarviskCC.exe" (ソ is
      // 83 5C), in code page 950 that of the second (功 is A5 5C).
      {L"C:\\t\\\u30BDTarviskCC.exe", false},
      {L"\u30BDTarviskCC.exe", false},
      {L"\u529FTarviskCC.exe", false},
      {L"xTarviskCC.exe", false},
      {L"C:\\TarviskCC.exe\\Other.exe", false},
      {L"TarviskCC", false},
      {L"TarviskCC.exe.old", false},
      {L"TarviskCC.exe ", false},
      {L"C:\\Tarvisk\\", false},
      {L"", false},
      // Look-alikes: best-fit conversions turn the first two into "C"; the system's upper-case
      // mapping may take the long s to "S" and the dotless i to "I".
      {L"Tarvisk\u0106C.exe", false},
      {L"Tarvisk\u216DC.exe", false},
      {L"Tarvi\u017FkCC.exe", false},
      {L"Tarv\u0131skCC.exe", false},
      {L"Tarvis\u212ACC.exe", false},  // KELVIN SIGN, whose lower case is "k"
      {L"\uFF34arviskCC.exe", false},  // FULLWIDTH LATIN CAPITAL LETTER T
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(vsk::ansiMarkingInexact(row.imagePath));
    EXPECT_EQ(vsk::imageFileNameIs(row.imagePath, L"TarviskCC.exe"), row.matches);
    // The name looked for may be a path too; only its file name counts.
    EXPECT_EQ(vsk::imageFileNameIs(row.imagePath, L"D:\\elsewhere/TarviskCC.exe"), row.matches);
  }
}

TEST(ImageNameTest, CaseIsIgnoredBeyondAsciiToo) {
  EXPECT_TRUE(vsk::imageFileNameIs(L"C:\\J\u00DCRGEN.EXE", L"j\u00FCrgen.exe"));
  EXPECT_FALSE(vsk::imageFileNameIs(L"C:\\JURGEN.EXE", L"j\u00FCrgen.exe"));
  // An empty name looked for matches nothing, not even an image path that ends in a separator.
  EXPECT_FALSE(vsk::imageFileNameIs(L"C:\\folder\\", L""));
  EXPECT_FALSE(vsk::imageFileNameIs(L"C:\\folder\\", L"C:\\"));
}

}  // namespace
