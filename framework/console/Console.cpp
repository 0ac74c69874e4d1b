#include "framework/console/Console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vsk {

Console* currentConsole = nullptr;

Console::Console() : std::iostream(&sharedConsoleStreamBuf()) {}

Console::~Console() {
  if (currentConsole == this) currentConsole = nullptr;
}

void Console::printLine(const char* format, ...) {
  std::vector<char> buffer(std::strlen(format) + 256);
  for (;;) {
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    if (length >= 0 && static_cast<std::size_t>(length) < buffer.size()) {
      write(buffer.data(), length);
      break;
    }
    buffer.resize(buffer.size() + 256);
  }
  *this << '\n';
  flush();
  ++lineCount;
}

Console& getConsole() {
  if (currentConsole == nullptr) currentConsole = new Console;
  return *currentConsole;
}

void deleteConsole() {
  Console* console = currentConsole;
  currentConsole = nullptr;
  delete console;
}

}  // namespace vsk
