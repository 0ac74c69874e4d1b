// A second process started with an exact command-line text, its standard output captured byte
// for byte.
#pragma once

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"

#include <string>

namespace testing_support {

// The exit code of a child that never started: no program returns it, so a test that expects
// 0 or 1 fails on a start that failed instead of taking it for a run that did nothing.
inline constexpr DWORD NotStartedExitCode = 0xDEADC0DE;

struct ChildResult {
  bool started = false;
  bool timedOut = false;
  DWORD exitCode = NotStartedExitCode;
  DWORD startError = 0;  // GetLastError() of the last failed start
  std::string output;    // standard output and standard error, as written
  DWORD elapsedMs = 0;
};

struct ChildOptions {
  std::string applicationName;   // empty: taken from the command line
  std::string currentDirectory;  // empty: the test's own
  DWORD timeoutMs = 60000;
};

// Starts the command line, waits for the end and returns what it wrote and its exit code.
ChildResult runChild(const std::string& commandLine, const ChildOptions& options = {});
// The same, started with CreateProcessW: for names outside the ANSI code page.
ChildResult runChild(const std::wstring& commandLine, const std::wstring& currentDirectory = {},
                     DWORD timeoutMs = 60000);

// A process that keeps running while the test works with it.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();  // kills the process if it still runs

  bool start(const std::string& commandLine, const ChildOptions& options = {});
  // Starts a command line given in UTF-16 (CreateProcessW), for programs whose names have
  // characters without an ANSI form. Only options.currentDirectory is used.
  bool startWide(const std::wstring& commandLine, const ChildOptions& options = {});
  DWORD id() const { return processId; }
  HANDLE handle() const { return processHandle.get(); }
  bool running() const;
  // Waits up to timeoutMs; true when the process ended.
  bool wait(DWORD timeoutMs) const;
  DWORD exitCode() const;
  void kill() const;

 private:
  vsk::KernelHandle processHandle;
  DWORD processId = 0;
};

// Quotes a path for a command line.
std::string quoted(const std::string& path);
std::wstring quoted(const std::wstring& path);

// The UTF-16 form of ANSI text, for the paths of the tests given to the wide functions.
std::wstring widened(const std::string& text);

}  // namespace testing_support
