#include "framework/console/ConsoleStreamBuf.h"

#include "framework/files/File.h"

#include <cstdio>

namespace vsk {

long mirrorCount = 0;

ConsoleStreamBuf::ConsoleStreamBuf() = default;

ConsoleStreamBuf::~ConsoleStreamBuf() = default;

ConsoleStreamBuf::int_type ConsoleStreamBuf::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    char one = traits_type::to_char_type(c);
    xsputn(&one, 1);
  }
  return c;
}

std::streamsize ConsoleStreamBuf::xsputn(const char* text, std::streamsize length) {
  if (length <= 0) return 0;
  if (toStandardOutput) {
    std::fwrite(text, 1, static_cast<std::size_t>(length), stdout);
    std::fflush(stdout);
  }
  return length;
}

ConsoleStreamBuf& sharedConsoleStreamBuf() {
  static auto* shared = new ConsoleStreamBuf;
  return *shared;
}

}  // namespace vsk
