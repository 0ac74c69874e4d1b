#include "tool/ThisApp.h"

#include "framework/cmdline/CommandLine.h"
#include "framework/console/Console.h"
#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "tool/ControlCenter.h"
#include "tool/FileDeletion.h"
#include "tool/SuiteEntries.h"

ThisApp* thisApp = nullptr;

ThisApp::ThisApp() : vsk::Application("VK", "tvsweep") {}

ThisApp::~ThisApp() = default;

// Neither the start-up singletons' constructors nor the splitter raise a framework exception; what
// else reaches runApplication is its own to report.
bool ThisApp::initialise() {
  if (!Application::initialise()) return false;
  vsk::splitCommandLine(argumentString().c_str());
  return true;
}

bool ThisApp::finishOk() { return true; }

int ThisApp::run() {
  try {
    // The program takes options only. An argument that is none (a typo, a path split at a blank,
    // "" from an empty installer variable) ends the run before any action: what was read before it
    // may be only part of what the caller meant.
    const unsigned end = parsing.parse(0);
    if (end < vsk::commandLineArguments.size()) {
      const char* stray = vsk::commandLineArguments[end].c_str();
      vsk::raiseParseError(vsk::MessageUnknownOption, stray, stray);
    }
    if (protectionToolOnly) {
      removeProtectionToolEntries();
      return vsk::ExitDone;
    }
    if (shutDownControlCenter) {
      stopControlCenter();
      return vsk::ExitDone;
    }
    if (fileOptionGiven) {
      // An empty name names no file. Nothing by the name, a name whose folder cannot be read, a
      // folder, a device or a file reached through a link an ordinary user could have made fails
      // the run; a file that never comes free stays, and that does not.
      if (fileToDelete.empty()) return vsk::ExitFailed;
      const DeletionEnd end = deleteWithRetries(fileToDelete);
      if (end == DeletionEnd::NoSuchFile || end == DeletionEnd::Refused) return vsk::ExitFailed;
      return vsk::ExitDone;
    }
    removeSuiteEntries(withLibraries);
    return vsk::ExitDone;
  } catch (const vsk::Exception& exception) {
    vsk::getConsole().printLine("%s", exception.messageText());
    return vsk::ExitFailed;
  }
}
