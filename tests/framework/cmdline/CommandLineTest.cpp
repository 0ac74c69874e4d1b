#include "framework/cmdline/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

struct SplitRow {
  const char* what;
  std::string text;
  Arguments expected;
};

void expectSplits(const std::vector<SplitRow>& rows) {
  for (const SplitRow& row : rows) {
    SCOPED_TRACE(row.what);
    Arguments arguments{"left over from before"};
    vsk::splitCommandLine(row.text.c_str(), arguments);
    EXPECT_EQ(arguments, row.expected);
  }
}

TEST(CommandLineTest, SeparatorsAndWhiteSpace) {
  expectSplits({
      {"empty text", "", {}},
      {"separators only, white space after them", " \t\n\r\v\f ", {}},
      {"two blanks between", "a  b", {"a", "b"}},
      {"leading and trailing blanks", "  a b  ", {"a", "b"}},
      {"tab and line feed separate like a blank", "a\tb\nc", {"a", "b", "c"}},
      {"carriage return at the very start", "\r", {"\r"}},
      {"vertical tab and form feed at the start", "\v\f x", {"\v\f", "x"}},
      {"carriage return after a letter stays", "a\r b", {"a\r", "b"}},
      {"carriage return after a blank is skipped", "a \r b", {"a", "b"}},
      {"white space after a separator is skipped up to a letter", "a \r\v\fb", {"a", "b"}},
      {"carriage return alone does not separate", "a\rb", {"a\rb"}},
  });
}

TEST(CommandLineTest, QuotesStayInTheText) {
  expectSplits({
      {"quoted path", "/d:\"C:\\My Files\\x.txt\" /t", {"/d:\"C:\\My Files\\x.txt\"", "/t"}},
      {"empty quotes make an argument", "\"\"", {"\"\""}},
      {"quoted option", "\"/t\"", {"\"/t\""}},
      {"quotes in the middle", "a\"b c\"d", {"a\"b c\"d"}},
      {"unclosed quote takes the rest", "\"a b", {"\"a b"}},
      {"unclosed quote keeps trailing blanks", "x \"a  ", {"x", "\"a  "}},
      {"tab and line feed inside quotes", "\"a\tb\nc\" d", {"\"a\tb\nc\"", "d"}},
      {"white space after a quoted blank is kept", "\"a \r\"", {"\"a \r\""}},
  });
}

TEST(CommandLineTest, BackslashKeepsItselfAndTheByteItProtects) {
  expectSplits({
      {"protected blank", "a\\ b", {"a\\ b"}},
      {"protected quote does not open", "a\\\"b c\"", {"a\\\"b", "c\""}},
      {"protected quote does not close", "\"a\\\" b\" c", {"\"a\\\" b\"", "c"}},
      {"protected tab", "a\\\tb", {"a\\\tb"}},
      {"two backslashes protect each other", "a\\\\ b", {"a\\\\", "b"}},
      {"trailing backslash", "x\\", {"x\\"}},
      {"trailing backslash alone", "x \\", {"x", "\\"}},
      {"path ending in a backslash before a blank", "C:\\dir\\ /t", {"C:\\dir\\ /t"}},
  });
}

TEST(CommandLineTest, HighBytesAreOrdinary) {
  std::string high;
  for (int c = 0x80; c <= 0xFF; ++c) high.push_back(static_cast<char>(c));
  // 0xA0 is a blank in some code pages, and 0x85 a line end in others: neither separates here.
  expectSplits({
      {"every byte from 0x80 to 0xFF", high + " /t", {high, "/t"}},
      {"high bytes around a blank", "\xE4\xA0 \x85\xFF", {"\xE4\xA0", "\x85\xFF"}},
      {"high byte after a backslash", "\\\xFC", {"\\\xFC"}},
  });
}

TEST(CommandLineTest, LongLine) {
  std::string longArgument(5000, 'x');
  std::string text;
  Arguments expected;
  for (int i = 0; i < 4; ++i) {
    text += longArgument + std::to_string(i) + "   ";
    expected.push_back(longArgument + std::to_string(i));
  }
  std::string quoted = "\"" + std::string(3000, ' ') + "\"";
  expectSplits({
      {"four arguments of five thousand bytes", text, expected},
      {"three thousand quoted blanks", quoted + " /t", {quoted, "/t"}},
  });
}

TEST(CommandLineTest, ModuleListIsReplacedWhole) {
  vsk::splitCommandLine("a b c");
  EXPECT_EQ(vsk::commandLineArguments, (Arguments{"a", "b", "c"}));
  vsk::splitCommandLine("/t");
  EXPECT_EQ(vsk::commandLineArguments, Arguments{"/t"});
  vsk::splitCommandLine("");
  EXPECT_TRUE(vsk::commandLineArguments.empty());
}

}  // namespace
