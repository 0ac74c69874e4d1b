#include "framework/app/Application.h"

#include "framework/app/AutoInit.h"
#include "framework/app/TearDown.h"
#include "framework/console/Console.h"
#include "framework/errors/Exception.h"
#include "framework/errors/Messages.h"
#include "framework/files/FileName.h"
#include "framework/platform/files/ModuleFileName.h"
#include "framework/platform/processes/User32.h"

#include <cstdlib>
#include <stdexcept>

namespace vsk {

Application* currentApplication = nullptr;

Application::Application(const char* maker, const char* applicationName)
    : StartUp(maker, applicationName) {
  currentApplication = this;
}

Application::~Application() {
  try {
    tearDownFramework();
  } catch (...) {
    // A destructor must not throw; the process is ending anyway.
  }
  if (currentApplication == this) currentApplication = nullptr;
}

std::string Application::programPath() const { return modulePath; }

bool Application::initialise() { return createAll(); }

bool Application::finishOk() { return true; }

bool Application::spareA() { return true; }

int Application::spareB() { return 1; }

bool Application::spareC() { return false; }

void Application::spareD() {}

void Application::setPaths(std::string path, std::string argumentText) {
  modulePath = std::move(path);
  arguments = std::move(argumentText);
}

void Application::onAbort(const std::exception& exception) {
  const auto* abort = dynamic_cast<const Exception*>(&exception);
  std::int64_t code =
      abort != nullptr ? abort->getCode() : static_cast<std::int64_t>(ExitUnexpectedException);
  if (code == MessageAbortedByKey) {
    std::string line;
    composeText(line, MessageAbortedByUser, {applicationName()});
    // Clears what the interrupted prompt left on the line.
    getConsole() << "\r\r\t\t\t\t\t\t\t\t\t       \r" << line << std::endl;
  }
  std::exit(static_cast<int>(code));
}

std::int64_t Application::reportException(const std::exception& exception) {
  const auto* framework = dynamic_cast<const Exception*>(&exception);
  getConsole() << exception.what() << std::endl;
  return framework != nullptr ? framework->getCode() : 0;
}

std::int64_t Application::handleException(const std::exception& exception) {
  if (dynamic_cast<const AbortException*>(&exception) != nullptr) onAbort(exception);
  if (dynamic_cast<const Exception*>(&exception) != nullptr) return reportException(exception);
  getConsole() << applicationName() << ": " << exception.what() << std::endl;
  return 0;
}

std::string programPathFor(const std::string& moduleFileName) {
  FileName name(moduleFileName);
  std::string extension = name.extension();
  user32::charLowerBuff(extension);
  if (extension != "exe") name += ".exe";
  return name.fullPathOf();
}

int runApplication(const char* commandLine) {
  // The module name is read whole whatever its length, instead of into a fixed buffer of 260
  // bytes that a long install path would overflow.
  HINSTANCE instance = hasStartUp() ? currentStartUp->instanceHandle() : nullptr;
  std::string moduleName = moduleFileName(instance).value;
  std::string arguments = commandLine != nullptr ? commandLine : "";
  Application* application = currentApplication;
  try {
    if (application == nullptr) throw std::logic_error("no application object");
    application->setPaths(programPathFor(moduleName), arguments);
    int result = 0;
    if (application->initialise()) result = application->run();
    if (!application->finishOk()) exitProgram(ExitFinishCheckFailed);
    return result;
  } catch (const std::exception& exception) {
    if (application != nullptr) {
      try {
        application->handleException(exception);
      } catch (...) {
        // Reporting failed too (no memory for the console, say): the exit code still tells.
      }
      exitProgram(ExitUnexpectedException);
    }
    getConsole() << "Aborted: " << exception.what() << std::endl;
    exitProgram(ExitFailed);
  }
}

void exitProgram(int code) {
  releaseConsole();
  std::exit(code);
}

void releaseConsole() { deleteConsole(); }

std::string currentProgramPath() {
  if (currentApplication != nullptr) return currentApplication->programPath();
  // The module name is read whole instead of into 1024 bytes, so a long path is never cut.
  return moduleFileName(nullptr).value;
}

}  // namespace vsk
