// The option parser's rules that hold whatever the current directory: the options, their
// errors, file specs below a base folder and the parser's state. They run in the native build too.
#include "framework/cmdline/CommandLineParsing.h"

#include "framework/cmdline/CommandLine.h"
#include "framework/errors/ContextStack.h"
#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "tests/framework/cmdline/ParseRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::expectParses;
using testing_support::TestOptions;

TEST(CommandLineParsingRulesTest, OptionsAndWhereTheParseStops) {
  // The index is that of the first argument the parse did not take: "/t foo /x" gives 1, because
  // foo ends the parse and /x is not reached. A parse that starts at 1 in "foo /t /u" ends at 3,
  // and one that starts beyond the end returns its start, 5. Letters arrive in seen in lower case.
  // In "/eq /EQ" seen holds just the two e's, since expectChar consumes the q without recording
  // it. \v and \f do not split arguments, so "/n\v\fq" is still one argument.
  expectParses({
      {.what = "no arguments", .commandLine = "", .index = 0},
      {.what = "slash", .commandLine = "/t", .seen = "t", .index = 1},
      {.what = "upper case", .commandLine = "/T", .seen = "t", .index = 1},
      {.what = "hyphen", .commandLine = "-t", .seen = "t", .index = 1},
      {.what = "hyphen, upper case", .commandLine = "-T", .seen = "t", .index = 1},
      {.what = "several options", .commandLine = "/t -U /x", .seen = "tux", .index = 3},
      {.what = "first argument not an option", .commandLine = "foo /t", .index = 0},
      {.what = "stops at the first non-option",
       .commandLine = "/t foo /x",
       .seen = "t",
       .index = 1},
      {.what = "quoted argument is not an option", .commandLine = "\"t\" /x", .index = 0},
      {.what = "empty quotes are not an option", .commandLine = "\"\" /x", .index = 0},
      {.what = "parse from a later index",
       .commandLine = "foo /t /u",
       .seen = "tu",
       .index = 3,
       .first = 1},
      {.what = "start beyond the end", .commandLine = "/t", .index = 5, .first = 5},
      {.what = "white space left over is accepted",
       .commandLine = "/t\r\v",
       .seen = "t",
       .index = 1},
      {.what = "expectChar ignores case", .commandLine = "/eq /EQ", .seen = "ee", .index = 2},
      {.what = "nextChar skips white space", .commandLine = "/n\v\fq", .seen = "nq", .index = 1},
  });
}

// An option in double quotes, as the C runtime reads it: without the opening quote, and without the
// closing one when the argument ends with it.
TEST(CommandLineParsingRulesTest, QuotedWholeOptions) {
  // An opening quote does not make an option; the prefix must follow it, as in "/t" with its
  // quotes. In the file row the quotes enclose the whole argument, so the blank in "My Files"
  // belongs to the name. When text follows the closing quote, as in "/t"x, that quote is not the
  // argument's last character and stays: t is handled, then "x is left over and the argument is
  // reported as /t"x.
  expectParses({
      {.what = "quoted option", .commandLine = "\"/t\"", .seen = "t", .index = 1},
      {.what = "quoted hyphen option", .commandLine = "\"-X\" /u", .seen = "xu", .index = 2},
      {.what = "no closing quote", .commandLine = "\"/t", .seen = "t", .index = 1},
      {.what = "quoted file option with a blank",
       .commandLine = "\"/d:C:\\My Files\\x.log\"",
       .seen = "d",
       .file = "C:\\My Files\\x.log",
       .index = 1,
       .baseFolder = "C:\\Base"},
      {.what = "quoted unknown option is quoted without its quotes",
       .commandLine = "\"/q\"",
       .code = vsk::MessageUnknownOption,
       .insert = "/q",
       .context = "/q"},
      {.what = "quote not at the end stays",
       .commandLine = "\"/t\"x",
       .seen = "t",
       .code = vsk::MessageUnknownOption,
       .insert = "/t\"x",
       .context = "/t\"x"},
      {.what = "quoted prefix alone",
       .commandLine = "\"/\"",
       .code = vsk::MessageArgumentUsedUp,
       .context = "/"},
  });
}

TEST(CommandLineParsingRulesTest, MalformedOptions) {
  // Each code quotes something different. MessageUnknownOption inserts the whole argument,
  // MessageBadSpecification inserts the text from the wrong character on ("/exyz" gives "xyz"),
  // and MessageArgumentUsedUp comes without an insert here. The context is the failing argument
  // alone: "-Y" in "/t -Y /u".
  expectParses({
      {.what = "prefix alone",
       .commandLine = "/",
       .code = vsk::MessageArgumentUsedUp,
       .context = "/"},
      {.what = "hyphen alone",
       .commandLine = "-",
       .code = vsk::MessageArgumentUsedUp,
       .context = "-"},
      {.what = "unknown letter",
       .commandLine = "/y",
       .code = vsk::MessageUnknownOption,
       .insert = "/y",
       .context = "/y"},
      {.what = "unknown letter after a good option",
       .commandLine = "/t -Y /u",
       .seen = "t",
       .index = 1,
       .code = vsk::MessageUnknownOption,
       .insert = "-Y",
       .context = "-Y"},
      {.what = "character left over",
       .commandLine = "/tx",
       .seen = "t",
       .code = vsk::MessageUnknownOption,
       .insert = "/tx",
       .context = "/tx"},
      {.what = "protected blank left over",
       .commandLine = "/t\\ ",
       .seen = "t",
       .code = vsk::MessageUnknownOption,
       .insert = "/t\\ ",
       .context = "/t\\ "},
      {.what = "d without colon",
       .commandLine = "/d",
       .code = vsk::MessageArgumentUsedUp,
       .context = "/d"},
      {.what = "d without name",
       .commandLine = "/d:",
       .code = vsk::MessageArgumentUsedUp,
       .context = "/d:"},
      {.what = "d with another character",
       .commandLine = "/dx",
       .code = vsk::MessageBadSpecification,
       .insert = "x",
       .context = "/dx"},
      {.what = "d with an equals sign",
       .commandLine = "/d=foo",
       .code = vsk::MessageBadSpecification,
       .insert = "=foo",
       .context = "/d=foo"},
      {.what = "expectChar quotes from the wrong character",
       .commandLine = "/exyz",
       .code = vsk::MessageBadSpecification,
       .insert = "xyz",
       .context = "/exyz"},
      {.what = "expectChar at the end",
       .commandLine = "/e",
       .code = vsk::MessageArgumentUsedUp,
       .context = "/e"},
      {.what = "nextChar finds only white space",
       .commandLine = "/n\v",
       .seen = "n",
       .code = vsk::MessageArgumentUsedUp,
       .context = "/n\v"},
  });
}

// A base folder makes the result independent of the current directory, because the name is joined
// to the folder as text: "sub\..\x.txt" keeps its dots. The join leaves one backslash whether the
// folder ends in one, the name starts with one, or both. A name with a drive or a double backslash
// in front is not joined.
TEST(CommandLineParsingRulesTest, FileSpecBelowABaseFolder) {
  const std::string base = "C:\\Base";
  // The default extension is added when the last part of the path has no dot: "v1.2\report" gets
  // ".txt", while "report." counts as having an extension. Two quotes with nothing between them
  // are an empty name, not a missing one as in "/d:", and yield the folder itself; an extension
  // there would give "C:\Base.txt".
  expectParses({
      {.what = "drive path stays",
       .commandLine = "/d:C:\\x.txt",
       .seen = "d",
       .file = "C:\\x.txt",
       .index = 1,
       .baseFolder = base},
      {.what = "network path stays",
       .commandLine = "/d:\\\\server\\share\\x.txt",
       .seen = "d",
       .file = "\\\\server\\share\\x.txt",
       .index = 1,
       .baseFolder = base},
      {.what = "relative name joined with one backslash",
       .commandLine = "/d:sub\\x.txt",
       .seen = "d",
       .file = "C:\\Base\\sub\\x.txt",
       .index = 1,
       .baseFolder = base},
      {.what = "one leading backslash is not rooted",
       .commandLine = "/d:\\x.txt",
       .seen = "d",
       .file = "C:\\Base\\x.txt",
       .index = 1,
       .baseFolder = base},
      {.what = "folder ending in a backslash",
       .commandLine = "/d:\\x.txt",
       .seen = "d",
       .file = "C:\\Base\\x.txt",
       .index = 1,
       .baseFolder = "C:\\Base\\"},
      {.what = "no normalisation below the folder",
       .commandLine = "/d:sub\\..\\x.txt",
       .seen = "d",
       .file = "C:\\Base\\sub\\..\\x.txt",
       .index = 1,
       .baseFolder = base},
      {.what = "default extension after the join",
       .commandLine = "/d:report",
       .seen = "d",
       .file = "C:\\Base\\report.txt",
       .index = 1,
       .baseFolder = base,
       .defaultExtension = ".txt"},
      {.what = "quoted name gets the default extension",
       .commandLine = "/d:\"my report\"",
       .seen = "d",
       .file = "C:\\Base\\my report.txt",
       .index = 1,
       .baseFolder = base,
       .defaultExtension = ".txt"},
      {.what = "own extension kept",
       .commandLine = "/d:report.log",
       .seen = "d",
       .file = "C:\\Base\\report.log",
       .index = 1,
       .baseFolder = base,
       .defaultExtension = ".txt"},
      {.what = "trailing dot keeps no extension",
       .commandLine = "/d:report.",
       .seen = "d",
       .file = "C:\\Base\\report.",
       .index = 1,
       .baseFolder = base,
       .defaultExtension = ".txt"},
      {.what = "dot in a folder is no extension",
       .commandLine = "/d:v1.2\\report",
       .seen = "d",
       .file = "C:\\Base\\v1.2\\report.txt",
       .index = 1,
       .baseFolder = base,
       .defaultExtension = ".txt"},
      {.what = "empty name is the folder, without extension",
       .commandLine = "/d:\"\"",
       .seen = "d",
       .file = base,
       .index = 1,
       .baseFolder = base,
       .defaultExtension = ".txt"},
  });
}

TEST(CommandLineParsingStateTest, LastArgumentFlagIsSetAndNeverCleared) {
  TestOptions options;
  // Before the first parse there is no current argument, and ~0u stands for that.
  EXPECT_EQ(options.getArgumentIndex(), ~0u);
  EXPECT_FALSE(options.getIsLastArgument());
  // Splitting replaces the argument list that parse reads, so it has to come before each parse.
  // Here foo is the last argument but no option, so the parse stops at index 1 without setting the
  // flag.
  vsk::splitCommandLine("/t foo");
  EXPECT_EQ(options.parse(0), 1u);
  EXPECT_FALSE(options.getIsLastArgument());
  vsk::splitCommandLine("/t /u");
  options.parse(0);
  EXPECT_TRUE(options.getIsLastArgument());
  // The same line that left the flag false at first now leaves it true, since the object has met a
  // last argument in between. Code that needs a new answer needs a new object.
  vsk::splitCommandLine("/t foo");
  options.parse(0);
  EXPECT_TRUE(options.getIsLastArgument());
}

// raiseError quotes the whole argument; only 2001 takes it as the context too, other codes keep
// the context the exception found on the context stack.
TEST(CommandLineParsingStateTest, RaiseErrorContext) {
  struct Raising : vsk::CommandLineParsing {
    long long code = 0;
    // parse reaches this with the argument "/abc", and raiseError leaves by exception, so no
    // result is returned.
    bool handleOption() override { raiseError(code); }
  };
  const vsk::ContextGuard guard = vsk::pushContext("reading the options", false);
  // Composed while the guard's entry is on the stack, so the test does not depend on how the
  // context text is put together.
  const std::string expectedContext = vsk::composeContext();
  // An empty text here would also match an exception that carries no context, and the last two
  // rows would prove nothing.
  ASSERT_FALSE(expectedContext.empty());
  vsk::splitCommandLine("/abc");
  struct Row {
    long long code;
    std::string context;
  };
  // Row is spelled out in each element because a range-for cannot deduce a type from bare nested
  // braces.
  for (const Row& row :
       {Row{vsk::MessageUnknownOption, "/abc"}, Row{vsk::MessageBadSpecification, expectedContext},
        Row{vsk::MessageArgumentUsedUp, expectedContext}}) {
    SCOPED_TRACE(row.code);
    // A new parser for each row, because parse leaves state behind in its object.
    Raising raising;
    raising.code = row.code;
    try {
      raising.parse(0);
      // Reached when parse returns normally; without it a missing exception would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const vsk::Exception& error) {
      EXPECT_EQ(error.getCode(), row.code);
      // The insert is the whole argument for all three codes, unlike the errors that the parser
      // raises for a malformed option, where the insert depends on the code.
      EXPECT_EQ(error.getInsert1(), "/abc");
      EXPECT_EQ(error.getContext(), row.context);
    }
  }
}

TEST(CommandLineParsingStateTest, RaiseParseErrorWithoutPointers) {
  try {
    // Both pointers may be null; the exception caught below must then hold an empty insert and an
    // empty context.
    vsk::raiseParseError(vsk::MessageArgumentUsedUp, nullptr, nullptr);
  } catch (const vsk::Exception& error) {
    EXPECT_EQ(error.getCode(), vsk::MessageArgumentUsedUp);
    EXPECT_EQ(error.getInsert1(), "");
    EXPECT_EQ(error.getContext(), "");
  }
}

}  // namespace
