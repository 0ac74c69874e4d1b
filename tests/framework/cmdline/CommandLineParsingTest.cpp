#include "framework/cmdline/CommandLineParsing.h"

#include "framework/errors/MessageIds.h"
#include "framework/platform/core/Win.h"
#include "tests/framework/cmdline/ParseRows.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::expectParses;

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
       .code = vsk::MessageUnknownOption,
       .insert = "/d:\"My File.txt\"x",
       .context = "/d:\"My File.txt\"x"},
      {.what = "no closing quote",
       .commandLine = "/d:\"abc",
       .seen = "d",
       .file = here("abc"),
       .index = 1},
      {.what = "nothing after the opening quote",
       .commandLine = "/d:\"",
       .code = vsk::MessageArgumentUsedUp,
       .context = "/d:\""},
      {.what = "comma ends a bare name",
       .commandLine = "/d:a,b",
       .seen = "d",
       .file = here("a"),
       .rest = ",b",
       .code = vsk::MessageUnknownOption,
       .insert = "/d:a,b",
       .context = "/d:a,b"},
      {.what = "comma ends a quoted name",
       .commandLine = "/d:\"a,b\"",
       .seen = "d",
       .file = here("a"),
       .rest = ",b\"",
       .code = vsk::MessageUnknownOption,
       .insert = "/d:\"a,b\"",
       .context = "/d:\"a,b\""},
      {.what = "comma after the closing quote",
       .commandLine = "/d:\"a\",b",
       .seen = "d",
       .file = here("a"),
       .rest = ",b",
       .code = vsk::MessageUnknownOption,
       .insert = "/d:\"a\",b",
       .context = "/d:\"a\",b"},
      {.what = "comma in an unclosed quote",
       .commandLine = "/d:\"a b,c",
       .seen = "d",
       .file = here("a b"),
       .rest = ",c",
       .code = vsk::MessageUnknownOption,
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

}  // namespace
