// The console: the program's one output channel, a character stream over the shared
// ConsoleStreamBuf, with formatted lines and a key prompt.
#pragma once

#include "framework/console/ConsoleStreamBuf.h"

#include <iostream>
#include <memory>

namespace vsk {

class FileName;

class Console : public std::iostream {
 public:
  Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() override;

  // Writes the formatted text (printf style) and a line end. A finished text is passed as
  // printLine("%s", text) so that its percent signs stay.
#if defined(__GNUC__)
  __attribute__((format(printf, 2, 3)))
#endif
  void
  printLine(const char* format, ...);

  int width = 0;  // 0: not set up yet
  int height = 0;
  int lineCount = 0;
  bool pauseEachScreen = false;
  bool echoKey = false;
  bool quiet = false;
};

extern Console* currentConsole;

// The shared console, made on first use.
Console& getConsole();
// Deletes the shared console, if any, and clears the pointer to it.
void deleteConsole();

}  // namespace vsk
