// The shared stream buffer in-process: the line callback and the mirror file. Standard output is
// switched off meanwhile, so that nothing reaches the test program's own output.

#include "framework/console/Console.h"
#include "framework/console/ConsoleStreamBuf.h"
#include "framework/errors/Exception.h"
#include "framework/files/File.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> delivered;

void collect(const char* text) { delivered.emplace_back(text); }

// Gives the test the shared stream buffer without standard output and hands it back as found.
class QuietBuffer {
 public:
  QuietBuffer() : buffer(vsk::sharedConsoleStreamBuf()) {
    buffer.toStandardOutput = false;
    delivered.clear();
  }
  ~QuietBuffer() {
    buffer.lineCallback = nullptr;
    buffer.pendingText.clear();
    buffer.closeMirrorFile();
    buffer.toStandardOutput = true;
    vsk::mirrorCount = 0;
  }
  void write(const std::string& text) {
    vsk::getConsole().write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  vsk::ConsoleStreamBuf& buffer;
};

struct CallbackRow {
  const char* what;
  std::vector<std::string> writes;
  std::vector<std::string> calls;
  std::string pending;
};

TEST(ConsoleStreamBufTest, LineCallbackTakesLinesAndLongRuns) {
  const CallbackRow rows[] = {
      {"a line in two writes is one call", {"abc", "\n"}, {"abc\r\n"}, ""},
      {"no line end, nothing delivered", {"abc"}, {}, "abc"},
      {"200 characters wait",
       {std::string(150, 'a'), std::string(50, 'b')},
       {},
       std::string(150, 'a') + std::string(50, 'b')},
      {"201 characters go without a line end",
       {std::string(150, 'a'), std::string(51, 'b')},
       {std::string(150, 'a') + std::string(51, 'b')},
       ""},
      // The carriage return is put in front of the text that ends with the line feed: the stream
      // writes a line end on its own, and then it lands just before the line feed.
      {"a text that ends a line gets the carriage return in front", {"a", "bc\n"}, {"a\rbc\n"}, ""},
  };
  for (const CallbackRow& row : rows) {
    SCOPED_TRACE(row.what);
    QuietBuffer quiet;
    quiet.buffer.lineCallback = collect;
    for (const std::string& text : row.writes) quiet.write(text);
    EXPECT_EQ(delivered, row.calls);
    EXPECT_EQ(quiet.buffer.pendingText, row.pending);
  }
}

TEST(ConsoleStreamBufTest, ALineCallbackKeepsTheConsoleFromBeingSetUp) {
  QuietBuffer quiet;
  quiet.buffer.lineCallback = collect;
  vsk::Console console;
  console.printLine("%d files", 3);
  EXPECT_EQ(console.width, 0);
  EXPECT_EQ(delivered, std::vector<std::string>{"3 files\r\n"});
}

// A mirror file whose disk has gone: every write fails as the file object reports it.
class FailingFile : public vsk::File {
 public:
  explicit FailingFile(int* writes)
      : File(vsk::FileName("Q:\\gone\\mirror.txt")), writeCount(writes) {}
  void write(const void*, std::uint32_t) override {
    ++*writeCount;
    throw vsk::FileException(1010);
  }

 private:
  int* writeCount;
};

TEST(ConsoleStreamBufTest, AFailingMirrorFileIsDroppedAndTheOutputGoesOn) {
  QuietBuffer quiet;
  quiet.buffer.lineCallback = collect;
  int writes = 0;
  quiet.buffer.mirrorFile = std::make_unique<FailingFile>(&writes);
  vsk::Console& console = vsk::getConsole();
  console << "first" << std::endl;
  EXPECT_EQ(quiet.buffer.mirrorFile, nullptr);
  console << "second" << std::endl;
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(console.good());
  EXPECT_EQ(delivered, (std::vector<std::string>{"first\r\n", "second\r\n"}));
}

TEST(ConsoleStreamBufTest, ReadingTheConsoleGivesEndOfFileAtOnce) {
  vsk::Console console;
  EXPECT_EQ(console.get(), std::char_traits<char>::eof());
  EXPECT_TRUE(console.eof());
}

}  // namespace
