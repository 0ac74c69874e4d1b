// The console as a user meets it: the probe program drives the shared console and its standard
// output is read here byte for byte. Where a console window is needed (its size, the keys typed),
// the probe plays one through the console's device seam; everything else is the real system.

#include "framework/console/Console.h"
#include "tests/support/Child.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using testing_support::ChildResult;

ChildResult probe(const std::string& commands) {
  return testing_support::runChild(
      testing_support::quoted(testing_support::binaryPath("console_probe.exe")) + " " + commands);
}

const std::string prompt = "[Press any key to continue]";
const std::string cleared = "\r" + std::string(79, ' ') + "\r";

std::string numberedLines(int first, int last) {
  std::string out;
  for (int i = first; i <= last; ++i) out += "line " + std::to_string(i) + "\r\n";
  return out;
}

struct OutputRow {
  const char* what;
  std::string commands;
  std::string expected;
};

void expectOutputs(const OutputRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const OutputRow& row = rows[i];
    SCOPED_TRACE(row.what);
    ChildResult result = probe(row.commands);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.output, row.expected);
    EXPECT_EQ(result.exitCode, 0u);
  }
}

TEST(ConsoleTest, StreamWritesReachStandardOutputWhole) {
  const OutputRow rows[] = {
      {"one character", "char:A", "A"},
      {"a longer text in one piece", "text:hello", "hello"},
      {"a line end in text mode", "text:a\\nb", "a\r\nb"},
      {"a zero-length write writes nothing", "char:[ empty char:]", "[]"},
      {"a longer text ends at a NUL byte", "text:ab\\0cd char:.", "ab."},
      {"mixed writes keep their order", "char:x text:yz char:! text:end", "xyz!end"},
  };
  expectOutputs(rows, std::size(rows));
}

TEST(ConsoleTest, NothingIsKeptBackWhenTheProcessDiesAtOnce) {
  ChildResult result = probe("text:before char:! line:after die text:never");
  EXPECT_EQ(result.exitCode, 7u);
  EXPECT_EQ(result.output, "before!after\r\n");
}

TEST(ConsoleTest, PrintLineFormatsAndEndsTheLine) {
  const std::string exactFill(std::strlen("%s") + vsk::ConsoleFormatGrowth, 'f');
  const OutputRow rows[] = {
      {"a number", "files", "3 files\r\n"},
      {"1000 characters from a short format", "long", std::string(997, 'a') + "005\r\n"},
      {"a finished text keeps its percent signs", "line:100%s%d%%%n", "100%s%d%%%n\r\n"},
      {"an empty text is a line end", "line:", "\r\n"},
      // "%s" and a text that fills the first buffer to its last byte.
      {"a text as long as the first buffer", "line:" + exactFill, exactFill + "\r\n"},
  };
  expectOutputs(rows, std::size(rows));
}

TEST(ConsoleTest, OutputThatIsNoConsoleWindowNeverPauses) {
  const OutputRow rows[] = {
      {"the system's own answer for a pipe", "setup:0x0B size",
       "width 80 height 2147483647 pause 0 echo 0"},
      {"no window, pause and echo asked", "window:none setup:0x0B size lines:30 log",
       "width 80 height 2147483647 pause 0 echo 0" + numberedLines(1, 30) + "mode 0;"},
      {"set up by the first formatted line", "window:none files size",
       "3 files\r\nwidth 80 height 2147483647 pause 0 echo 0"},
  };
  expectOutputs(rows, std::size(rows));
}

TEST(ConsoleTest, PausesAfterEachScreenfulAndClearsThePromptLine) {
  const OutputRow rows[] = {
      {"the prompt follows the 24th of 25 rows, and counting starts again",
       "window:80x25 keys:ab setup:1 size lines:49 log",
       "width 80 height 25 pause 1 echo 0" + numberedLines(1, 24) + prompt + cleared +
           numberedLines(25, 48) + prompt + cleared + numberedLines(49, 49) +
           "mode 0;discard;discard;"},
      {"flag 2 pauses too, the width sets the spaces", "window:40x3 keys:a setup:2 lines:3",
       numberedLines(1, 2) + prompt + "\r" + std::string(39, ' ') + "\r" + numberedLines(3, 3)},
      {"a key wait on its own", "window:80x25 keys:z setup:0 wait", prompt + cleared},
      {"standard input that is no console ends the wait", "wait", prompt + cleared},
  };
  expectOutputs(rows, std::size(rows));
}

TEST(ConsoleTest, QuietWritesNothingAndReadsNoKeyButStillClearsThePromptLine) {
  const OutputRow rows[] = {
      {"quiet in a window", "window:80x25 keys:q setup:0x41 text:hidden lines:30 log",
       cleared + "mode 0;"},
      {"quiet survives a missing window", "window:none setup:0x49 line:hidden wait size",
       "\r" + std::string(79, ' ') + "\rwidth 80 height 2147483647 pause 0 echo 0"},
  };
  expectOutputs(rows, std::size(rows));
}

TEST(ConsoleTest, EchoShowsTheKeyUpperCasedAndEndsTheLine) {
  const OutputRow rows[] = {
      {"q shows as Q", "window:80x25 keys:q setup:9 lines:24",
       numberedLines(1, 24) + prompt + "Q\r\n"},
      {"releases, Shift and other events are skipped", "window:80x25 keys:_#~q setup:8 wait",
       prompt + "Q\r\n"},
      {"only a to z change", "window:80x25 keys:7 setup:8 wait", prompt + "7\r\n"},
  };
  expectOutputs(rows, std::size(rows));
}

TEST(ConsoleTest, InterruptKeyRaisesAbort11) {
  const OutputRow rows[] = {
      {"the prompt line is cleared", "window:80x25 keys:^ setup:1 try-wait",
       prompt + cleared + "caught 11"},
      {"with echo, ^C and a line end", "window:80x25 keys:^ setup:8 try-wait",
       prompt + "^C\r\ncaught 11"},
      {"a character before it answers the prompt", "window:80x25 keys:x^ setup:0 try-wait",
       prompt + cleared},
  };
  expectOutputs(rows, std::size(rows));
}

TEST(ConsoleTest, InterruptKeyUnderTheApplicationEndsWithTheAbortLineAndCode11) {
  ChildResult result = probe("window:80x25 keys:^ setup:1 lines:30");
  EXPECT_EQ(result.exitCode, 11u);
  EXPECT_EQ(result.output, numberedLines(1, 24) + prompt + cleared +
                               "\r\r\t\t\t\t\t\t\t\t\t       \rtvsweep: aborted by user\r\n");
}

// Back to the mode that set-up found; processed line input with echo (7) when none could be read.
TEST(ConsoleTest, OnlyAConsoleThatWasSetUpSetsTheInputModeBack) {
  const OutputRow rows[] = {
      {"never set up: mode untouched", "window:80x25 text:x release log", "x"},
      {"set up: raw, then line input", "window:80x25 setup:0 release log", "mode 0;mode 7;"},
      {"a new console is set up afresh", "window:80x25 setup:0 release setup:0 release log",
       "mode 0;mode 7;mode 0;mode 7;"},
      {"the mode found is the one set back", "window:80x25 inputmode:0x1F7 setup:0 release log",
       "mode 0;mode 503;"},
      {"a raw mode found is set back raw", "window:80x25 inputmode:0 setup:0 release log",
       "mode 0;mode 0;"},
  };
  expectOutputs(rows, std::size(rows));
}

}  // namespace
