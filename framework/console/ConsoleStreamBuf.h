// The stream buffer under the console: every write goes at once to the runtime's standard output
// (and to a mirror file or a line callback when one is set). It has no put or get area, so
// nothing is kept back and reading yields end of file.
#pragma once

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
  ~ConsoleStreamBuf() override;

  LineCallback lineCallback = nullptr;
  std::unique_ptr<File> mirrorFile;
  std::string pendingText;
  bool toStandardOutput = true;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize length) override;
};

// The stream buffer that every console writes through; made on first use, never deleted before
// the process ends.
ConsoleStreamBuf& sharedConsoleStreamBuf();

// Characters written to a mirror file since it was last flushed.
extern long mirrorCount;

}  // namespace vsk
