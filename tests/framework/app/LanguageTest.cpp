/*
 * Turns Windows language identifiers into language keys and the keys into two-letter suffixes, and
 * compares both with a table. A second test ties the key for the user's own interface language to
 * the same key function.
 */
#include "framework/app/StartUp.h"

#include <gtest/gtest.h>

namespace {

struct LanguageRow {
  const char* what;
  LANGID language;
  unsigned key;
  const char* suffix;  // nullptr: no suffix
};

TEST(LanguageTest, KeyAndSuffixOfUserInterfaceLanguages) {
  // A LANGID holds the primary language in its low ten bits and the sub-language above them. The
  // rows outside Chinese expect sub-language 2: 0x0407 is 1 * 1024 + 7 and becomes 2 * 1024 + 7 =
  // 0x807. Chinese folds 4 into 2, and 3 and 5 into 1, but keeps 7.
  const LanguageRow rows[] = {
      {"English (United States)", 0x0409, 0x809, "Us"},
      {"German (Switzerland)", 0x0807, 0x807, "De"},
      {"German (Germany)", 0x0407, 0x807, "De"},
      {"Chinese (PRC)", 0x0804, 0x804, "Cn"},
      {"Chinese (Singapore)", 0x1004, 0x804, "Cn"},
      {"Chinese (Taiwan)", 0x0404, 0x404, "Tw"},
      {"Chinese (Hong Kong)", 0x0C04, 0x404, "Tw"},
      {"Chinese (Macau)", 0x1404, 0x404, "Tw"},
      {"Chinese, other sub-language 7", 0x1C04, 7 * 1024 + 4, nullptr},
      {"Portuguese (Brazil)", 0x0416, 0x816, "Br"},
      {"Russian", 0x0419, 0x819, "Ru"},
      {"Finnish (outside the table)", 0x040B, 0x80B, nullptr},
  };
  for (const LanguageRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vsk::languageKeyFor(row.language), row.key);
    // Looked up from the expected key, so that a wrong languageKeyFor does not fail this check as
    // well.
    auto suffix = vsk::languageSuffixFor(row.key);
    if (row.suffix == nullptr)
      EXPECT_FALSE(suffix.has_value()) << *suffix;
    else
      EXPECT_EQ(suffix.value_or("<none>"), row.suffix);
  }
}

TEST(LanguageTest, UserInterfaceLanguageIsComputedOnceAndNeverZero) {
  unsigned key = vsk::userInterfaceLanguage();
  EXPECT_NE(key, 0u);
  EXPECT_EQ(vsk::userInterfaceLanguage(), key);
  // The expected key comes from the system at run time, so the test holds whatever language the
  // machine uses.
  EXPECT_EQ(key, vsk::languageKeyFor(GetUserDefaultUILanguage()));
}

}  // namespace
