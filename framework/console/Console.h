// The console: the program's one output channel, a character stream over the shared
// ConsoleStreamBuf, with formatted lines, a pause after each screenful and a key prompt.
#pragma once

#include "framework/console/ConsoleStreamBuf.h"
#include "framework/platform/core/Win.h"

#include <cstddef>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

namespace vsk {

// Flags of Console::setUp.
enum ConsoleSetUp : unsigned {
  SetUpPause = 0x01,      // wait for a key after each screenful of printLine lines
  SetUpPauseAlso = 0x02,  // the same
  SetUpEchoKey = 0x08,    // show the key pressed at the prompt
  SetUpQuiet = 0x40,      // nothing to standard output, no key read
};

// printLine formats into a buffer of the format's length plus this many bytes, and grows it by as
// many while the text does not fit.
inline constexpr std::size_t ConsoleFormatGrowth = 256;

// The console functions of the system that the console calls. The console window, its size and
// the keys typed in it are the user's; a test puts its own device in place to play that part.
class ConsoleDevice {
 public:
  constexpr ConsoleDevice() = default;
  ConsoleDevice(const ConsoleDevice&) = delete;
  ConsoleDevice& operator=(const ConsoleDevice&) = delete;
  virtual ~ConsoleDevice() = default;

  virtual HANDLE standardInput() = 0;
  // The input mode in place; false on a handle that is no console.
  virtual bool inputMode(HANDLE input, DWORD& mode) = 0;
  // Fails silently on a handle that is no console.
  virtual void setInputMode(HANDLE input, DWORD mode) = 0;
  // The screen buffer of standard output; false when standard output is no console window.
  virtual bool screenBufferInfo(CONSOLE_SCREEN_BUFFER_INFO& info) = 0;
  virtual void discardInput(HANDLE input) = 0;
  // The next input event, waiting for one; false when none can be read.
  virtual bool readInput(HANDLE input, INPUT_RECORD& event) = 0;
};

// Puts device in place of the system's console functions (nullptr: the system's again) and
// returns the one in place before; nullptr when that was the system's. The caller keeps
// ownership.
ConsoleDevice* replaceConsoleDeviceForTesting(ConsoleDevice* device);

struct ConsoleLocks {
  HANDLE inputHandle = nullptr;  // standard input, from set-up on; the process's, never closed
  // The input mode that set-up found, set again at the end: the console is the caller's, who may
  // have chosen quick-edit, insert or extended flags. Processed line input with echo (7) when
  // none could be read.
  DWORD inputModeFound = 7;
  std::recursive_mutex inputLock;
  std::recursive_mutex outputLock;
};

class Console : public std::iostream {
 public:
  // Attaches the shared stream buffer; does not set the console up.
  Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  // Sets the input mode of a console that was set up back to the mode that set-up found (or to
  // processed line input with echo, 7, when none could be read) and closes the mirror file. The
  // shared stream buffer stays.
  ~Console() override;

  // Prepares key input (raw input mode, so that the interrupt key arrives as character 3) and
  // learns the window size, once. Standard output that is no console window gives 80 columns and
  // 2147483647 rows, and every flag but SetUpQuiet is dropped. Does nothing while the shared
  // stream buffer has a line callback.
  void setUp(unsigned flags);

  // Writes the formatted text (printf style) and a line end, then pauses after each screenful
  // when pauseEachScreen is on. A finished text is passed as printLine("%s", text) so that its
  // percent signs stay. Raises Exception MessageNoMoreMemory when no buffer for the text can be
  // had.
#if defined(__GNUC__)
  __attribute__((format(printf, 2, 3)))
#endif
  void
  printLine(const char* format, ...);

  // Shows the prompt and waits for a key; the interrupt key raises AbortException
  // MessageAbortedByKey.
  void waitForKey();
  // Writes "[Press any key to continue]" without a line end.
  virtual void showPrompt();
  // Ends the prompt line (echoKey) or clears it with spaces over the width of the window.
  void endPromptLine();
  // Raises AbortException MessageAbortedByKey after ending the prompt line.
  [[noreturn]] void abortByUser();

  // Closes the current mirror file, if any, and opens name with openFlags as the new one when
  // name is not empty. A failed open raises its FileException and leaves no mirror file.
  bool setMirrorFile(const std::string& name, unsigned openFlags);

  int width = 0;  // 0: not set up yet
  int height = 0;
  int lineCount = 0;  // printLine lines since the last key wait
  bool pauseEachScreen = false;
  bool echoKey = false;
  bool quiet = false;

 private:
  unsigned char readKey();

  std::unique_ptr<ConsoleLocks> locks;
};

extern Console* currentConsole;

// The shared console, made on first use.
Console& getConsole();
// Deletes the shared console, if any, and clears the pointer to it.
void deleteConsole();

}  // namespace vsk
