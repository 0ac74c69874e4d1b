#include "framework/console/Console.h"

#include "framework/errors/Exception.h"
#include "framework/errors/Messages.h"
#include "framework/files/File.h"
#include "framework/platform/text/CaseMapping.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace vsk {

Console* currentConsole = nullptr;

namespace {

constexpr int NoConsoleWidth = 80;
constexpr int NoConsoleHeight = 0x7FFFFFFF;
constexpr DWORD RawInputMode = 0;
// ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT: set at the end when no mode
// could be read at set-up.
constexpr DWORD LineInputMode = 7;
constexpr unsigned char InterruptKey = 3;
constexpr unsigned MirrorCloseFlags = ModeAppend | ModeSharedRead | ModeSharedWrite;

// The Windows console functions on the process's standard handles.
class ConsoleDeviceWin : public ConsoleDevice {
 public:
  constexpr ConsoleDeviceWin() = default;

  HANDLE standardInput() override { return GetStdHandle(STD_INPUT_HANDLE); }
  bool inputMode(HANDLE input, DWORD& mode) override {
    return GetConsoleMode(input, &mode) != FALSE;
  }
  void setInputMode(HANDLE input, DWORD mode) override { SetConsoleMode(input, mode); }
  bool screenBufferInfo(CONSOLE_SCREEN_BUFFER_INFO& info) override {
    return GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) != FALSE;
  }
  void discardInput(HANDLE input) override { FlushConsoleInputBuffer(input); }
  bool readInput(HANDLE input, INPUT_RECORD& event) override {
    DWORD read = 0;
    // Standard input that is no console fails here at once instead of waiting forever.
    return ReadConsoleInputA(input, &event, 1, &read) != FALSE && read == 1;
  }
};

// Constant-initialised, so a console used by another start-up object finds its device.
constinit ConsoleDeviceWin systemDevice;
constinit ConsoleDevice* activeDevice = &systemDevice;

// Formats into a buffer of the format's length plus ConsoleFormatGrowth bytes, grown by as many
// while the text does not fit. The result of the formatter is not trusted for the size: msvcrt's
// vsnprintf returns -1 on truncation after filling the whole buffer, a conforming one the length it
// needed, and both are handled by growing. A -1 that left the last byte untouched is a format the
// formatter rejected (an unconvertible wide character); that line is empty.
std::string formatLine(const char* format, va_list arguments) {
  if (format == nullptr) return {};
  std::vector<char> buffer;
  std::size_t size = std::strlen(format) + ConsoleFormatGrowth;
  for (;;) {
    // The formatter counts in int: a longer text cannot be formatted.
    if (size > static_cast<std::size_t>(INT_MAX)) throw Exception(MessageNoMoreMemory);
    try {
      buffer.resize(size);
    } catch (const std::bad_alloc&) {
      throw Exception(MessageNoMoreMemory);
    } catch (const std::length_error&) {
      throw Exception(MessageNoMoreMemory);
    }
    buffer[size - 1] = '\0';
    va_list attempt;
    va_copy(attempt, arguments);
    int length = std::vsnprintf(buffer.data(), size, format, attempt);
    va_end(attempt);
    if (length >= 0 && static_cast<std::size_t>(length) < size)
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    if (length < 0 && buffer[size - 1] == '\0') return {};
    size += ConsoleFormatGrowth;
  }
}

// The clearing line goes straight to the runtime's standard output: the mirror file and the line
// callback are not to receive it, and quiet does not hold it back.
void clearLine(int width) {
  std::string line(1, '\r');
  line.append(static_cast<std::size_t>(width > 1 ? width - 1 : 0), ' ');
  line += '\r';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

ConsoleDevice* replaceConsoleDeviceForTesting(ConsoleDevice* device) {
  ConsoleDevice* previous = activeDevice == &systemDevice ? nullptr : activeDevice;
  activeDevice = device != nullptr ? device : &systemDevice;
  return previous;
}

Console::Console() : std::iostream(&sharedConsoleStreamBuf()), locks(new ConsoleLocks) {}

Console::~Console() {
  if (currentConsole == this) currentConsole = nullptr;
  if (locks->inputHandle != nullptr)
    activeDevice->setInputMode(locks->inputHandle, locks->inputModeFound);
  try {
    setMirrorFile(std::string(), MirrorCloseFlags);
  } catch (...) {
    // With an empty name nothing is opened, and closing reports nothing.
  }
}

void Console::setUp(unsigned flags) {
  if (width != 0) return;
  ConsoleStreamBuf& buffer = sharedConsoleStreamBuf();
  if (buffer.lineCallback != nullptr) return;

  locks->inputHandle = activeDevice->standardInput();
  DWORD found = 0;
  locks->inputModeFound =
      activeDevice->inputMode(locks->inputHandle, found) ? found : LineInputMode;
  // Raw input: no line input, no echo, and the interrupt key arrives as character 3 instead of
  // ending the process.
  activeDevice->setInputMode(locks->inputHandle, RawInputMode);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  int columns = 0;
  int rows = 0;
  if (activeDevice->screenBufferInfo(info)) {
    columns = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  }
  if (columns > 0 && rows > 0) {
    width = columns;
    height = rows;
  } else {
    // No console window (output to a file or a pipe): nothing may wait for a key there.
    width = NoConsoleWidth;
    height = NoConsoleHeight;
    flags &= SetUpQuiet;
  }
  if ((flags & SetUpQuiet) != 0) {
    quiet = true;
    buffer.toStandardOutput = false;
  }
  lineCount = 0;
  if ((flags & (SetUpPause | SetUpPauseAlso)) != 0) pauseEachScreen = true;
  if ((flags & SetUpEchoKey) != 0) echoKey = true;
}

void Console::printLine(const char* format, ...) {
  std::lock_guard<std::recursive_mutex> hold(locks->outputLock);
  if (width == 0) setUp(0);
  std::string text;
  va_list arguments;
  va_start(arguments, format);
  try {
    text = formatLine(format, arguments);
  } catch (...) {
    va_end(arguments);
    throw;
  }
  va_end(arguments);
  write(text.data(), static_cast<std::streamsize>(text.size()));
  put('\n');
  ++lineCount;
  // Holds outputLock through the pause: other threads' lines wait while the prompt shows.
  if (pauseEachScreen && lineCount >= height - 1) waitForKey();
}

unsigned char Console::readKey() {
  activeDevice->discardInput(locks->inputHandle);
  INPUT_RECORD event{};
  while (activeDevice->readInput(locks->inputHandle, event)) {
    if (event.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = event.Event.KeyEvent;
    // Releases, and keys without a character (Shift, the arrows), are no answer to the prompt.
    if (key.bKeyDown && key.uChar.AsciiChar != 0)
      return static_cast<unsigned char>(key.uChar.AsciiChar);
  }
  // Nothing can be read (standard input is no console, or it was closed): the wait ends as if a
  // key without a character had been pressed.
  return 0;
}

void Console::waitForKey() {
  showPrompt();
  if (!quiet) {
    unsigned char key = 0;
    {
      std::unique_lock<std::recursive_mutex> hold(locks->inputLock);
      if (width == 0) setUp(0);
      key = readKey();
      if (key == InterruptKey) {
        hold.unlock();
        abortByUser();
      }
      if (echoKey && key != 0 && key != 0xFF) {
        // The default locale's mapping, which changes a to z only.
        char shown = toUpperAscii(static_cast<char>(key));
        put(shown);
      }
    }
    if (key >= 1 && key <= 127) {
      char typed = static_cast<char>(key);
      sharedConsoleStreamBuf().mirror(&typed, 1);
    }
  }
  endPromptLine();
  lineCount = 0;
}

void Console::showPrompt() {
  std::lock_guard<std::recursive_mutex> hold(locks->outputLock);
  std::string prompt;
  loadText(MessagePressAnyKey, prompt);
  write(prompt.data(), static_cast<std::streamsize>(prompt.size()));
}

void Console::endPromptLine() {
  std::lock_guard<std::recursive_mutex> hold(locks->outputLock);
  if (echoKey)
    put('\n');
  else
    clearLine(width);
}

void Console::abortByUser() {
  std::lock_guard<std::recursive_mutex> hold(locks->outputLock);
  if (echoKey)
    write("^C\n", 3);
  else
    endPromptLine();
  throw AbortException(MessageAbortedByKey);
}

bool Console::setMirrorFile(const std::string& name, unsigned openFlags) {
  ConsoleStreamBuf& buffer = sharedConsoleStreamBuf();
  buffer.closeMirrorFile();
  if (!name.empty()) {
    auto file = std::make_unique<File>(FileName(name));
    file->open(openFlags);  // a FileException leaves with the file, so no mirror file stays
    buffer.mirrorFile = std::move(file);
  }
  return true;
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
