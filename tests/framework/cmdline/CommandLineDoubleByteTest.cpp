// The splitter and the option parser in code page 932: a two-byte character is one character, and
// its trail byte (0x5C in "表" and "ソ", 'A' in "ア") is never a backslash, a quote, a blank, a
// comma or an option letter.
#include "framework/cmdline/CommandLine.h"
#include "framework/errors/MessageIds.h"
#include "tests/framework/cmdline/ParseRows.h"
#include "tests/framework/files/DoubleByteCodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::A;
using testing_support::DoubleByteCodePage;
using testing_support::expectParses;
using testing_support::So;
using testing_support::Yoteihyou;

// Held as std::string so that + can join them to the literals in the rows below.
const std::string so = So;
const std::string hyou = testing_support::Hyou;
const std::string yotei = Yoteihyou;
const std::string a = A;

TEST_F(DoubleByteCodePage, SplitKeepsCharactersWhole) {
  struct Row {
    std::string what;
    std::string text;
    std::vector<std::string> arguments;
  };
  // In the first row, a trail byte taken for a backslash would protect the closing quote, and "
  // /x" would end up in the same argument. In "a\ソ b" the backslash must cover both bytes;
  // covering the lead byte alone would leave 0x5C to protect the blank. The last row ends in a
  // lead byte with no trail byte, where a step of two bytes would pass the terminator.
  const Row rows[] = {
      {"a trail byte 0x5C protects no closing quote",
       "/d:\"C:\\d\\" + yotei + "\" /x",
       {"/d:\"C:\\d\\" + yotei + "\"", "/x"}},
      {"a trail byte 0x5C protects no blank",
       "/d:C:\\d\\" + yotei + " old.log",
       {"/d:C:\\d\\" + yotei, "old.log"}},
      {"nor the blank after an option", "/q" + yotei + " /u", {"/q" + yotei, "/u"}},
      {"a backslash protects the whole character", "a\\" + so + " b", {"a\\" + so, "b"}},
      {"a character before a closing quote", "\"" + so + "\" x", {"\"" + so + "\"", "x"}},
      {"a lead byte that ends the text", "a\\\x83", {"a\\\x83"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> arguments;
    // This overload fills the row's own vector, which shows the arguments as split, with their
    // quotes and backslashes still in them.
    vsk::splitCommandLine(row.text.c_str(), arguments);
    EXPECT_EQ(arguments, row.arguments);
  }
}

TEST_F(DoubleByteCodePage, ParseReadsCharactersWhole) {
  const std::string base = "C:\\Base";
  // For "/n" the handler reads one more character and the row expects its lead byte, 0x83, in
  // seen; the trail byte 'A' must not turn up as a further letter. Inserts hold both bytes, as in
  // "/dア", where the colon is missing and the insert is "ア". In "/d:a表,b" the name ends at the
  // real comma, giving a表, and ",b" is left over as an error.
  expectParses({
      {.what = "quoted name ending in a trail byte 0x5C",
       .commandLine = "/d:\"C:\\d\\" + yotei + "\"",
       .seen = "d",
       .file = "C:\\d\\" + yotei,
       .index = 1,
       .baseFolder = base},
      {.what = "and a default extension after it",
       .commandLine = "/d:\"" + yotei + "\"",
       .seen = "d",
       .file = base + "\\" + yotei + ".txt",
       .index = 1,
       .baseFolder = base,
       .defaultExtension = ".txt"},
      {.what = "a comma after the character ends the name",
       .commandLine = "/d:a" + hyou + ",b",
       .seen = "d",
       .file = base + "\\a" + hyou,
       .rest = ",b",
       .code = vsk::MessageUnknownOption,
       .insert = "/d:a" + hyou + ",b",
       .context = "/d:a" + hyou + ",b",
       .baseFolder = base},
      {.what = "a quoted whole option ending in one",
       .commandLine = "\"/d:C:\\" + so + "\"",
       .seen = "d",
       .file = "C:\\" + so,
       .index = 1,
       .baseFolder = base},
      {.what = "the character is read whole", .commandLine = "/n" + a, .seen = "n\x83", .index = 1},
      {.what = "its trail letter is no option letter",
       .commandLine = "/" + a,
       .code = vsk::MessageUnknownOption,
       .insert = "/" + a,
       .context = "/" + a},
      {.what = "nor left over as one",
       .commandLine = "/t" + a,
       .seen = "t",
       .code = vsk::MessageUnknownOption,
       .insert = "/t" + a,
       .context = "/t" + a},
      {.what = "an unexpected character is quoted whole",
       .commandLine = "/d" + a,
       .code = vsk::MessageBadSpecification,
       .insert = a,
       .context = "/d" + a},
  });
}

}  // namespace
