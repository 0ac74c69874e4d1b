#include "framework/console/ConsoleStreamBuf.h"

#include "framework/files/File.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>

namespace vsk {

long mirrorCount = 0;

constinit AutoInit<ConsoleStreamBuf> consoleStreamBufHolder;

namespace {

constexpr long MirrorFlushCount = 80;
constexpr std::size_t CallbackThreshold = 200;

bool endsLine(char c) { return c == '\n' || c == '\r'; }

}  // namespace

ConsoleStreamBuf::ConsoleStreamBuf() = default;

ConsoleStreamBuf::~ConsoleStreamBuf() { closeMirrorFile(); }

void ConsoleStreamBuf::closeMirrorFile() {
  if (mirrorFile == nullptr) return;
  std::unique_ptr<File> file = std::move(mirrorFile);
  file->flush();  // reports failure by its result only; there is nobody to tell now
  mirrorCount = 0;
}

void ConsoleStreamBuf::mirror(const char* text, std::streamsize length) {
  if (mirrorFile == nullptr || length <= 0) return;
  try {
    const char* rest = text;
    std::streamsize left = length;
    while (left > 0) {
      auto piece = static_cast<std::uint32_t>(std::min<std::streamsize>(left, 0x7FFFFFFF));
      mirrorFile->write(rest, piece);
      rest += piece;
      left -= piece;
    }
    // Counting stops at the flush mark, so a huge text cannot overflow the counter.
    mirrorCount += static_cast<long>(std::min<std::streamsize>(length, MirrorFlushCount));
    if (mirrorCount >= MirrorFlushCount || endsLine(text[length - 1])) {
      mirrorCount = 0;
      if (mirrorFile->flush() != 0) mirrorFile.reset();
    }
  } catch (const std::exception&) {
    // A write that failed (FileException MessageCannotWriteToFile, a full disk) drops the file:
    // raising here would put the console stream into a failed state and stop the output to standard
    // output too.
    mirrorFile.reset();
    mirrorCount = 0;
  }
}

ConsoleStreamBuf::int_type ConsoleStreamBuf::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    char one = traits_type::to_char_type(c);
    xsputn(&one, 1);
  }
  return c;
}

std::streamsize ConsoleStreamBuf::xsputn(const char* text, std::streamsize length) {
  if (length <= 0) return 0;
  bool lineEnd = text[length - 1] == '\n';
  if (lineCallback != nullptr) {
    if (lineEnd) pendingText += '\r';
    pendingText.append(text, static_cast<std::size_t>(length));
    if (pendingText.size() > CallbackThreshold || lineEnd) {
      std::string delivered = std::move(pendingText);
      pendingText.clear();
      lineCallback(delivered.c_str());
    }
  } else if (toStandardOutput) {
    if (length == 1) {
      std::fputc(static_cast<unsigned char>(text[0]), stdout);
    } else {
      // As a formatted write of the text would, a longer text ends at a NUL byte in it.
      const void* nul = std::memchr(text, '\0', static_cast<std::size_t>(length));
      std::size_t count = nul != nullptr
                              ? static_cast<std::size_t>(static_cast<const char*>(nul) - text)
                              : static_cast<std::size_t>(length);
      std::fwrite(text, 1, count, stdout);
    }
    // Nothing is kept back: the text reaches the reader before a pause, an abort or a crash.
    std::fflush(stdout);
  }
  mirror(text, length);
  return length;
}

ConsoleStreamBuf& sharedConsoleStreamBuf() {
  consoleStreamBufHolder.create();
  return *consoleStreamBufHolder.instance;
}

}  // namespace vsk
