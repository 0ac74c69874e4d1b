#include "tool/ThisApp.h"

#include "framework/cmdline/CommandLine.h"
#include "framework/console/Console.h"
#include "framework/errors/Exception.h"
#include "tool/ControlCenter.h"
#include "tool/FileDeletion.h"
#include "tool/SuiteEntries.h"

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
      return vsk::ExitDone;
    }
    if (shutDownControlCenter) {
      stopControlCenter();
      return vsk::ExitDone;
    }
    if (fileOptionGiven) {
      // An empty name names no file; missing, or a folder, neither.
      if (fileToDelete.empty() || !fileToDelete.isExistingFile()) return vsk::ExitFailed;
      // A file that never comes free stays: that is not a failure of the run.
      deleteWithRetries(fileToDelete);
      return vsk::ExitDone;
    }
    removeSuiteEntries(withLibraries);
    return vsk::ExitDone;
  } catch (const vsk::Exception& exception) {
    vsk::getConsole().printLine("%s", exception.messageText());
    return vsk::ExitFailed;
  }
}
