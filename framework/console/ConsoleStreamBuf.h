// The stream buffer under the console: every write goes at once to the runtime's standard output
// (and to a mirror file or a line callback when one is set). It has no put or get area, so
// nothing is kept back and reading yields end of file.
#pragma once

#include "framework/app/AutoInit.h"

#include <memory>
#include <streambuf>
#include <string>

namespace vsk {

class File;

class ConsoleStreamBuf : public std::streambuf {
 public:
  using LineCallback = void (*)(const char* text);

  ConsoleStreamBuf();
  ConsoleStreamBuf(const ConsoleStreamBuf&) = delete;
  ConsoleStreamBuf& operator=(const ConsoleStreamBuf&) = delete;
  // Flushes and deletes the mirror file, if any.
  ~ConsoleStreamBuf() override;

  // Copies text to the mirror file, if there is one, and flushes it once 80 characters have
  // gone there since the last flush or when the text ends a line. A mirror file that fails is
  // dropped, so that a full or lost disk never stops the console.
  void mirror(const char* text, std::streamsize length);
  // Flushes and deletes the mirror file, if any.
  void closeMirrorFile();

  // Takes the output instead of standard output: called with the collected text at each line
  // end (written as carriage return and line feed) and whenever more than 200 characters wait.
  LineCallback lineCallback = nullptr;
  std::unique_ptr<File> mirrorFile;
  std::string pendingText;  // collected for lineCallback
  bool toStandardOutput = true;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize length) override;
};

// The on-demand holder, constant-initialised and never registered. Its instance is the stream
// buffer that every console writes through; the registered holder makes a second one through
// which nothing passes.
extern AutoInit<ConsoleStreamBuf> consoleStreamBufHolder;

// The instance of consoleStreamBufHolder, made on first use and never deleted before the process
// ends.
ConsoleStreamBuf& sharedConsoleStreamBuf();

// Characters written to a mirror file since it was last flushed.
extern long mirrorCount;

}  // namespace vsk
