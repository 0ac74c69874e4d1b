#include "framework/cmdline/CommandLineParsing.h"

#include "framework/cmdline/CommandLine.h"
#include "framework/errors/ContextStack.h"
#include "framework/errors/Exception.h"
#include "framework/platform/Win.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Knows the letters of the program's own handler (d with a colon and a file spec, t, u, x), and
// two more that reach the remaining readers: e requires a "q" in either case, n takes the next
// character after any white space.
class TestOptions : public vsk::CommandLineParsing {
 public:
  std::string baseFolder;
  std::string defaultExtension;
  std::string seen;  // letters handled, in order; n adds the character it read
  std::string file;  // the name that d read
  std::string rest;  // what d left unread

  bool handleOption() override {
    char letter = nextCharLower(false);
    switch (letter) {
      case 'd':
        expectChar(':');
        readFileSpec(file, defaultExtension, baseFolder);
        rest = position != nullptr ? position : "";
        break;
      case 't':
      case 'u':
      case 'x':
        break;
      case 'e':
        expectChar('Q');
        break;
      case 'n':
        seen.push_back('n');
        letter = nextChar(true);
        break;
      default:
        return false;
    }
    seen.push_back(letter);
    return true;
  }
};

struct ParseRow {
  const char* what;
  std::string commandLine = {};
  std::string seen = {};
  std::string file = {};
  std::string rest = {};
  unsigned index = 0;        // returned by parse, or the argument index after the error
  long long code = 0;        // 0: parse returns
  std::string insert = {};   // of the error
  std::string context = {};  // of the error
  std::string baseFolder = {};
  std::string defaultExtension = {};
  unsigned first = 0;
};

void expectParses(const std::vector<ParseRow>& rows) {
  for (const ParseRow& row : rows) {
    SCOPED_TRACE(std::string(row.what) + ": " + row.commandLine);
    vsk::splitCommandLine(row.commandLine.c_str());
    TestOptions options;
    options.baseFolder = row.baseFolder;
    options.defaultExtension = row.defaultExtension;
    std::optional<vsk::Exception> error;
    std::optional<unsigned> returned;
    try {
      returned = options.parse(row.first);
    } catch (const vsk::Exception& caught) {
      error = caught;
    }
    EXPECT_EQ(options.seen, row.seen);
    EXPECT_EQ(options.file, row.file);
    EXPECT_EQ(options.rest, row.rest);
    EXPECT_EQ(options.getArgumentIndex(), row.index);
    if (row.code == 0) {
      EXPECT_FALSE(error.has_value()) << error->getCode() << " " << error->getInsert1();
      EXPECT_EQ(returned.value_or(~0u), row.index);
    } else if (!error.has_value()) {
      ADD_FAILURE() << "no error, expected " << row.code;
    } else {
      EXPECT_EQ(error->getCode(), row.code);
      EXPECT_EQ(error->getInsert1(), row.insert);
      EXPECT_EQ(error->getInsert2(), "");
      EXPECT_EQ(error->getInsert3(), "");
      EXPECT_EQ(error->getContext(), row.context);
    }
  }
}

// Runs with a known current directory, which has a blank in its name, and restores the one
// before.
class CommandLineParsingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char before[MAX_PATH * 4];
    DWORD length = GetCurrentDirectoryA(sizeof before, before);
    ASSERT_TRUE(length > 0 && length < sizeof before);
    previous = before;
    sandbox.makeFolder("Work Dir");
    ASSERT_TRUE(SetCurrentDirectoryA(here().c_str()));
  }
  void TearDown() override { SetCurrentDirectoryA(previous.c_str()); }

  std::string parent() const { return sandbox.root(); }
  std::string here() const { return sandbox.path("Work Dir"); }
  std::string here(const std::string& name) const { return here() + "\\" + name; }

  testing_support::Sandbox sandbox{testing_support::binaryPath("cmdline-parsing")};
  std::string previous;
};

TEST_F(CommandLineParsingTest, OptionsAndWhereTheParseStops) {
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
      {.what = "quoted option is not an option", .commandLine = "\"/t\"", .index = 0},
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

TEST_F(CommandLineParsingTest, MalformedOptions) {
  expectParses({
      {.what = "prefix alone", .commandLine = "/", .code = 2003, .context = "/"},
      {.what = "hyphen alone", .commandLine = "-", .code = 2003, .context = "-"},
      {.what = "unknown letter",
       .commandLine = "/y",
       .code = 2001,
       .insert = "/y",
       .context = "/y"},
      {.what = "unknown letter after a good option",
       .commandLine = "/t -Y /u",
       .seen = "t",
       .index = 1,
       .code = 2001,
       .insert = "-Y",
       .context = "-Y"},
      {.what = "character left over",
       .commandLine = "/tx",
       .seen = "t",
       .code = 2001,
       .insert = "/tx",
       .context = "/tx"},
      {.what = "protected blank left over",
       .commandLine = "/t\\ ",
       .seen = "t",
       .code = 2001,
       .insert = "/t\\ ",
       .context = "/t\\ "},
      {.what = "d without colon", .commandLine = "/d", .code = 2003, .context = "/d"},
      {.what = "d without name", .commandLine = "/d:", .code = 2003, .context = "/d:"},
      {.what = "d with another character",
       .commandLine = "/dx",
       .code = 2023,
       .insert = "x",
       .context = "/dx"},
      {.what = "d with an equals sign",
       .commandLine = "/d=foo",
       .code = 2023,
       .insert = "=foo",
       .context = "/d=foo"},
      {.what = "expectChar quotes from the wrong character",
       .commandLine = "/exyz",
       .code = 2023,
       .insert = "xyz",
       .context = "/exyz"},
      {.what = "expectChar at the end", .commandLine = "/e", .code = 2003, .context = "/e"},
      {.what = "nextChar finds only white space",
       .commandLine = "/n\v",
       .seen = "n",
       .code = 2003,
       .context = "/n\v"},
  });
}

TEST_F(CommandLineParsingTest, FileSpecInTheCurrentDirectory) {
  // No full path is longer than 32767 characters: the system cannot complete this name.
  const std::string longName(40000, 'a');
  expectParses({
      {.what = "bare name",
       .commandLine = "/d:report.txt",
       .seen = "d",
       .file = here("report.txt"),
       .index = 1},
      {.what = "quoted name with a blank",
       .commandLine = "/d:\"My File.txt\" /t",
       .seen = "dt",
       .file = here("My File.txt"),
       .index = 2},
      {.what = "character after the closing quote",
       .commandLine = "/d:\"My File.txt\"x",
       .seen = "d",
       .file = here("My File.txt"),
       .rest = "x",
       .code = 2001,
       .insert = "/d:\"My File.txt\"x",
       .context = "/d:\"My File.txt\"x"},
      {.what = "no closing quote",
       .commandLine = "/d:\"abc",
       .seen = "d",
       .file = here("abc"),
       .index = 1},
      {.what = "nothing after the opening quote",
       .commandLine = "/d:\"",
       .code = 2003,
       .context = "/d:\""},
      {.what = "comma ends a bare name",
       .commandLine = "/d:a,b",
       .seen = "d",
       .file = here("a"),
       .rest = ",b",
       .code = 2001,
       .insert = "/d:a,b",
       .context = "/d:a,b"},
      {.what = "comma ends a quoted name",
       .commandLine = "/d:\"a,b\"",
       .seen = "d",
       .file = here("a"),
       .rest = ",b\"",
       .code = 2001,
       .insert = "/d:\"a,b\"",
       .context = "/d:\"a,b\""},
      {.what = "comma after the closing quote",
       .commandLine = "/d:\"a\",b",
       .seen = "d",
       .file = here("a"),
       .rest = ",b",
       .code = 2001,
       .insert = "/d:\"a\",b",
       .context = "/d:\"a\",b"},
      {.what = "comma in an unclosed quote",
       .commandLine = "/d:\"a b,c",
       .seen = "d",
       .file = here("a b"),
       .rest = ",c",
       .code = 2001,
       .insert = "/d:\"a b,c",
       .context = "/d:\"a b,c"},
      {.what = "the system normalises the path",
       .commandLine = "/d:.\\sub\\..\\..\\up.txt",
       .seen = "d",
       .file = parent() + "\\up.txt",
       .index = 1},
      {.what = "full path stays",
       .commandLine = "/d:C:\\x.txt",
       .seen = "d",
       .file = "C:\\x.txt",
       .index = 1},
      {.what = "name the system cannot complete stays as read",
       .commandLine = "/d:" + longName,
       .seen = "d",
       .file = longName,
       .index = 1},
      {.what = "empty quoted name cannot be completed and stays empty",
       .commandLine = "/d:\"\"",
       .seen = "d",
       .index = 1},
      {.what = "default extension without a base folder",
       .commandLine = "/d:report",
       .seen = "d",
       .file = here("report.txt"),
       .index = 1,
       .defaultExtension = ".txt"},
      {.what = "no default extension for an empty name",
       .commandLine = "/d:\"\"",
       .seen = "d",
       .index = 1,
       .defaultExtension = ".txt"},
  });
}

TEST_F(CommandLineParsingTest, FileSpecBelowABaseFolder) {
  const std::string base = "C:\\Base";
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
  EXPECT_EQ(options.getArgumentIndex(), ~0u);
  EXPECT_FALSE(options.getIsLastArgument());
  vsk::splitCommandLine("/t foo");
  EXPECT_EQ(options.parse(0), 1u);
  EXPECT_FALSE(options.getIsLastArgument());
  vsk::splitCommandLine("/t /u");
  options.parse(0);
  EXPECT_TRUE(options.getIsLastArgument());
  vsk::splitCommandLine("/t foo");
  options.parse(0);
  EXPECT_TRUE(options.getIsLastArgument());
}

// raiseError quotes the whole argument; only 2001 takes it as the context too, other codes keep
// the context the exception found on the context stack.
TEST(CommandLineParsingStateTest, RaiseErrorContext) {
  struct Raising : vsk::CommandLineParsing {
    long long code = 0;
    bool handleOption() override { raiseError(code); }
  };
  const vsk::ContextGuard guard = vsk::pushContext("reading the options", false);
  const std::string expectedContext = vsk::composeContext();
  ASSERT_FALSE(expectedContext.empty());
  vsk::splitCommandLine("/abc");
  struct Row {
    long long code;
    std::string context;
  };
  for (const Row& row :
       {Row{2001, "/abc"}, Row{2023, expectedContext}, Row{2003, expectedContext}}) {
    SCOPED_TRACE(row.code);
    Raising raising;
    raising.code = row.code;
    try {
      raising.parse(0);
      ADD_FAILURE() << "no error";
    } catch (const vsk::Exception& error) {
      EXPECT_EQ(error.getCode(), row.code);
      EXPECT_EQ(error.getInsert1(), "/abc");
      EXPECT_EQ(error.getContext(), row.context);
    }
  }
}

TEST(CommandLineParsingStateTest, RaiseParseErrorWithoutPointers) {
  try {
    vsk::raiseParseError(2003, nullptr, nullptr);
  } catch (const vsk::Exception& error) {
    EXPECT_EQ(error.getCode(), 2003);
    EXPECT_EQ(error.getInsert1(), "");
    EXPECT_EQ(error.getContext(), "");
  }
}

}  // namespace
