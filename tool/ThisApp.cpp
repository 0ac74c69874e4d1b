#include "tool/ThisApp.h"

#include "framework/cmdline/CommandLine.h"
#include "framework/console/Console.h"
#include "framework/errors/Exception.h"
#include "framework/files/File.h"
#include "framework/platform/Win.h"
#include "tool/ControlCenter.h"
#include "tool/SuiteEntries.h"

namespace {

constexpr int DeleteAttempts = 6;
constexpr DWORD PauseAfterFailedDeleteMs = 1000;

// A file held open by another program cannot be deleted; the installer that calls us usually
// closes it within a few seconds. A new File for every attempt, and the file stays if it never
// comes free: that is not a failure of the run.
void deleteWithRetries(const vsk::FileName& name) {
  for (int attempt = 0; attempt < DeleteAttempts; ++attempt) {
    if (vsk::File(name).remove()) return;
    Sleep(PauseAfterFailedDeleteMs);
  }
}

}  // namespace

ThisApp* thisApp = nullptr;

ThisApp::ThisApp() : vsk::Application("VK", "tvsweep") {}

ThisApp::~ThisApp() = default;

bool ThisApp::initialise() {
  try {
    if (!Application::initialise()) return false;
    vsk::splitCommandLine(argumentString().c_str());
    return true;
  } catch (const vsk::Exception&) {
    // The run is then skipped silently and the exit code is 0.
    return false;
  }
}

bool ThisApp::finishOk() { return true; }

int ThisApp::run() {
  try {
    parsing.parse(0);  // the index of the first non-option is of no use here
    if (protectionToolOnly) {
      removeProtectionToolEntries();
      return 0;
    }
    if (shutDownControlCenter) {
      stopControlCenter();
      return 0;
    }
    if (fileOptionGiven) {
      // An empty name names no file; missing, or a folder, neither.
      if (fileToDelete.empty() || !fileToDelete.isExistingFile()) return 1;
      deleteWithRetries(fileToDelete);
      return 0;
    }
    removeSuiteEntries(withLibraries);
    return 0;
  } catch (const vsk::Exception& exception) {
    vsk::getConsole().printLine("%s", exception.messageText());
    return 1;
  }
}
