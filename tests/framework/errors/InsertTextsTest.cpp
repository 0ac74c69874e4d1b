// The text operations of message composition that need no string table.
#include "framework/errors/Messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

struct InsertRow {
  const char* format;
  vsk::InsertList inserts;  // a row's list lives as long as the table
  const char* expected;
};

TEST(InsertTextsTest, FillsPlaceholdersByTheRulesOfThePercentSign) {
  const InsertRow rows[] = {
      {"a%%b", {}, "a%b"},
      {"%%", {}, "%"},
      {"%%%", {}, "%%"},
      {"100%", {}, "100%"},
      {"%", {}, "%"},
      {"%0 and %x", {"x"}, "%0 and %x"},
      {"%1 and %3", {"x", "y", "z"}, "x and z"},
      {"%3, %1", {"x", "y", "z"}, "z, x"},
      {"%2", {"x"}, ""},
      {"[%1]", {}, "[]"},
      {"%1%1", {"ab"}, "abab"},
      {"%12", {"x"}, "x2"},
      {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
      // Inserted text is never scanned again.
      {"%1", {"%2", "y"}, "%2"},
      {"%1%2", {"%", "1"}, "%1"},
      // Pairs are taken from the left.
      {"%%1", {"x"}, "%1"},
      {"%%%1", {"x"}, "%x"},
      // The result ends before a NUL that an insert brought in.
      {"a%1b", {std::string_view("c\0d%1", 5)}, "ac"},
      {"", {"x"}, ""},
  };
  for (const InsertRow& row : rows) {
    SCOPED_TRACE(row.format);
    std::string out = "left over";
    vsk::insertTexts(out, row.format, row.inserts);
    EXPECT_EQ(out, row.expected);
  }
}

TEST(InsertTextsTest, NullFormatAndNullInsertGiveEmptyText) {
  std::string out = "left over";
  vsk::insertTexts(out, nullptr, {"x"});
  EXPECT_EQ(out, "");
  vsk::insertTexts(out, "<%1|%2>", {nullptr, "y"});
  EXPECT_EQ(out, "<|y>");
  vsk::insertTexts(out, "<%1>", {});
  EXPECT_EQ(out, "<>");
}

TEST(AppendNumberTest, WritesPlainDecimal) {
  const std::pair<std::int32_t, const char*> rows[] = {
      {-42, "n=-42"},
      {0, "n=0"},
      {7, "n=7"},
      {INT32_MAX, "n=2147483647"},
      {INT32_MIN, "n=-2147483648"},
  };
  for (const auto& [value, expected] : rows) {
    SCOPED_TRACE(expected);
    std::string text = "n=";
    vsk::appendNumber(text, value);
    EXPECT_EQ(text, expected);
  }
}

}  // namespace
