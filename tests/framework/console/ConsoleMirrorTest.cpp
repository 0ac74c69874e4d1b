// The mirror file: a copy of everything written through the console, in a real file.

#include "framework/console/Console.h"
#include "framework/console/ConsoleStreamBuf.h"
#include "framework/errors/Exception.h"
#include "framework/files/File.h"
#include "tests/support/Child.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::contentOf;
constexpr unsigned MirrorFlags = vsk::ModeAppend | vsk::ModeSharedRead | vsk::ModeSharedWrite;

std::string tempRoot(const char* name) {
  char buffer[MAX_PATH + 1] = {};
  DWORD length = GetTempPathA(sizeof buffer, buffer);
  EXPECT_GT(length, 0u);
  EXPECT_LT(length, sizeof buffer);
  return std::string(buffer, length) + name;
}

// The shared stream buffer without standard output, its mirror closed again at the end.
class QuietMirror {
 public:
  QuietMirror() : buffer(vsk::sharedConsoleStreamBuf()) {
    buffer.toStandardOutput = false;
    vsk::mirrorCount = 0;
  }
  ~QuietMirror() {
    vsk::getConsole().setMirrorFile("", MirrorFlags);
    buffer.toStandardOutput = true;
  }

  vsk::ConsoleStreamBuf& buffer;
};

struct MirrorRow {
  std::string write;
  long countAfter;
};

TEST(ConsoleMirrorTest, MirrorGetsTheStreamBytesAndIsFlushedAt80CharactersAndLineEnds) {
  testing_support::Sandbox sandbox(tempRoot("tvsweep-mirror-count"));
  sandbox.makeFile("mirror.txt", "kept|");
  QuietMirror quiet;
  vsk::Console& console = vsk::getConsole();
  ASSERT_TRUE(console.setMirrorFile(sandbox.path("mirror.txt"), MirrorFlags));
  ASSERT_NE(quiet.buffer.mirrorFile, nullptr);

  const MirrorRow rows[] = {
      {std::string(79, 'a'), 79}, {"b", 0}, {"cd", 2},   {"\n", 0}, {"ef\r", 0}, {"g", 1},
      {std::string(100, 'h'), 0}, {"i", 1}, {"j\nk", 4},
  };
  std::string expected = "kept|";
  for (const MirrorRow& row : rows) {
    SCOPED_TRACE("after writing " + std::to_string(row.write.size()) +
                 " characters: " + row.write.substr(0, 5));
    console.write(row.write.data(), static_cast<std::streamsize>(row.write.size()));
    expected += row.write;
    EXPECT_EQ(vsk::mirrorCount, row.countAfter);
  }
  console.printLine("%d files", 3);
  expected += "3 files\n";  // raw bytes: only standard output's text mode adds carriage returns
  EXPECT_EQ(vsk::mirrorCount, 0);

  console.setMirrorFile("", MirrorFlags);
  EXPECT_EQ(quiet.buffer.mirrorFile, nullptr);
  console << "not mirrored";
  EXPECT_EQ(contentOf(sandbox.path("mirror.txt")), expected);
}

TEST(ConsoleMirrorTest, AMirrorThatCannotBeOpenedRaisesAndLeavesNoMirror) {
  testing_support::Sandbox sandbox(tempRoot("tvsweep-mirror-missing"));
  QuietMirror quiet;
  try {
    vsk::getConsole().setMirrorFile(sandbox.path("missing\\mirror.txt"), MirrorFlags);
    ADD_FAILURE() << "no FileException";
  } catch (const vsk::FileException& failure) {
    EXPECT_EQ(failure.getCode(), 1002);
  }
  EXPECT_EQ(quiet.buffer.mirrorFile, nullptr);
}

struct ProbeRow {
  const char* what;
  const char* commands;
  std::string output;
  std::string mirrored;
};

std::string numberedLines(int first, int last, const char* lineEnd) {
  std::string out;
  for (int i = first; i <= last; ++i) out += "line " + std::to_string(i) + lineEnd;
  return out;
}

TEST(ConsoleMirrorTest, MirrorCopiesTheStreamAndTheTypedKeyButNotTheClearingLine) {
  testing_support::Sandbox sandbox(tempRoot("tvsweep-mirror-probe"));
  ASSERT_EQ(sandbox.root().find(' '), std::string::npos)
      << "the probe splits its commands at blanks";
  const std::string prompt = "[Press any key to continue]";
  const std::string cleared = "\r" + std::string(79, ' ') + "\r";
  const ProbeRow rows[] = {
      {"a failed open leaves standard output going", "mirror:@missing\\m.txt text:after",
       "mirror 1002after", ""},
      {"the prompt and the typed key, not the clearing spaces",
       "window:80x25 keys:q setup:1 mirror:@m.txt lines:24 text:end",
       numberedLines(1, 24, "\r\n") + prompt + cleared + "end",
       numberedLines(1, 24, "\n") + prompt + "qend"},
      {"the echo and the typed key", "window:80x25 keys:q setup:8 mirror:@m.txt wait",
       prompt + "Q\r\n", prompt + "Qq\n"},
      {"no window: nothing waits, the lines are mirrored", "mirror:@m.txt setup:1 lines:3",
       numberedLines(1, 3, "\r\n"), numberedLines(1, 3, "\n")},
  };
  for (const ProbeRow& row : rows) {
    SCOPED_TRACE(row.what);
    sandbox.makeFile("m.txt", "");
    std::string commands = row.commands;
    for (std::size_t at; (at = commands.find('@')) != std::string::npos;)
      commands.replace(at, 1, sandbox.root() + "\\");
    testing_support::ChildResult result = testing_support::runChild(
        testing_support::quoted(testing_support::binaryPath("console_probe.exe")) + " " + commands);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, row.output);
    EXPECT_EQ(contentOf(sandbox.path("m.txt")), row.mirrored);
  }
}

}  // namespace
