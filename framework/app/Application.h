// The application object: the run sequence and the handling of exceptions that reach the top.
#pragma once

#include "framework/app/StartUp.h"

#include <cstdint>
#include <exception>
#include <string>

namespace vsk {

class Application : public StartUp {
 public:
  Application(const char* makerCode, const char* applicationName);

  // Slots 1 to 5 come from StartUp; then run, spareA, spareB, onAbort, reportException,
  // handleException, spareC, spareD. Nothing calls the four spare operations: they are reserved
  // slots, which keep every later operation where programs built on the framework have it, so
  // that the framework can give a slot a meaning later without moving any other.
  ~Application() override;
  std::string programPath() const override;
  bool initialise() override;
  bool finishOk() override;
  virtual int run() = 0;
  virtual bool spareA();
  virtual int spareB();
  [[noreturn]] virtual void onAbort(const std::exception& exception);
  virtual std::int64_t reportException(const std::exception& exception);
  virtual std::int64_t handleException(const std::exception& exception);
  virtual bool spareC();
  virtual void spareD();

  const std::string& argumentString() const { return arguments; }
  void setPaths(std::string path, std::string argumentText);

 private:
  std::string modulePath;
  std::string arguments;
};

// The last application object made; cleared when that object goes.
extern Application* currentApplication;

// Runs currentApplication over the command line after the program name (none counts as empty)
// and returns the exit code; ends the process itself when an exception reaches it.
int runApplication(const char* commandLine);

// The exit codes of a run; an abort ends with its own code.
enum ExitCode : int {
  ExitDone = 0,
  ExitFailed = 1,               // a failure the run reported, or no application object
  ExitFinishCheckFailed = 2,    // finishOk() said no
  ExitUnexpectedException = 3,  // an exception reached runApplication
};

// Releases the console and ends the process through the runtime's exit.
[[noreturn]] void exitProgram(int code);
void releaseConsole();

// The program path of the application, or the module's file name when there is none.
std::string currentProgramPath();

// The module path that runApplication derives: ".exe" appended unless the extension is "exe"
// in any case, then completed to a full path.
std::string programPathFor(const std::string& moduleFileName);

}  // namespace vsk
