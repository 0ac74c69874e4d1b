#include "framework/platform/text/AnsiText.h"

#include "framework/platform/core/Win.h"
#include "tests/framework/files/DoubleByteCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testing_support::DoubleByteCodePage;

// The rows assume a Western single-byte code page, as Wine and most machines of the suite's users
// have; another one skips.
class AnsiTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetACP() != 1252) GTEST_SKIP() << "rows for code page 1252, not " << GetACP();
  }
};

TEST_F(AnsiTextTest, ConvertsExactlyOrNotAtAll) {
  struct Row {
    const char* what;
    std::wstring text;
    std::optional<std::string> exact;
    std::string marked;
  };
  const Row rows[] = {
      {"ASCII", L"C:\\data\\a.txt", "C:\\data\\a.txt", "C:\\data\\a.txt"},
      {"empty", L"", "", ""},
      {"characters of the code page", L"J\u00FCrgen \u20AC \u0160", "J\xFCrgen \x80 \x8A",
       "J\xFCrgen \x80 \x8A"},
      // Best-fit would give "Laznia.txt", the name of another file.
      {"characters outside it", L"\u0141a\u017Ania.txt", std::nullopt, "?a?nia.txt"},
      {"a question mark of its own beside one outside", L"?\u0141", std::nullopt, "??"},
      {"a character beyond the basic plane is one '?'", L"a\U0001F600b", std::nullopt, "a?b"},
      {"an unpaired surrogate", std::wstring(L"a") + wchar_t(0xD800) + L"b", std::nullopt, "a?b"},
      {"an embedded NUL is kept", std::wstring(L"a\0b", 3), std::string("a\0b", 3),
       std::string("a\0b", 3)},
      // Bytes that the code page's chart leaves empty; Wine defines them as these controls, and
      // never as U+FFFD, which would stand for any of them.
      {"the bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D", L"\u0081\u008D\u008F\u0090\u009D",
       "\x81\x8D\x8F\x90\x9D", "\x81\x8D\x8F\x90\x9D"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vsk::exactAnsi(row.text), row.exact);
    EXPECT_EQ(vsk::ansiMarkingInexact(row.text), row.marked);
    if (row.exact) {
      EXPECT_EQ(vsk::wideFromAnsi(*row.exact), std::optional(row.text));
    }
  }
}

TEST_F(AnsiTextTest, TextLongerThanAnyPathConvertsWhole) {
  std::wstring text(70000, L'a');
  text[40000] = L'\u0141';
  EXPECT_FALSE(vsk::exactAnsi(text).has_value());
  std::string expected(70000, 'a');
  expected[40000] = '?';
  EXPECT_EQ(vsk::ansiMarkingInexact(text), expected);
  text[40000] = L'\u00E9';
  expected[40000] = '\xE9';
  EXPECT_EQ(vsk::exactAnsi(text), expected);
  EXPECT_EQ(vsk::wideFromAnsi(expected), std::optional(text));
}

// In code page 932 a lead byte needs a trail byte of 0x40-0x7E or 0x80-0xFC.
TEST_F(DoubleByteCodePage, UndefinedSequencesHaveNoUtf16Form) {
  struct Row {
    const char* what;
    std::string text;
    std::optional<std::wstring> wide;
  };
  const Row rows[] = {
      {"a pair whose trail byte is a backslash", "\x83\x5C.txt", L"\u30BD.txt"},
      {"a single-byte katakana", "\xB1", L"\uFF71"},
      {"a lead byte at the end", "a\x81", std::nullopt},
      {"a lead byte before a blank", "\x81 a", std::nullopt},
      {"a byte that is neither", "a\xFD", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vsk::wideFromAnsi(row.text), row.wide);
    if (row.wide) {
      EXPECT_EQ(vsk::exactAnsi(*row.wide), row.text);
    }
  }
}

}  // namespace
