#include "tool/ThisApp.h"

#include "framework/cmdline/CommandLine.h"
#include "framework/errors/Exception.h"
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
  removeSuiteEntries(false);
  return 0;
}
