// Entry point of tvsweep.exe, a window-subsystem program without a window.

#include "framework/platform/Win.h"
#include "tool/EntryArguments.h"
#include "tool/ThisApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  thisApp = new ThisApp;
  vsk::currentStartUp->setInstanceHandle(instance);
  // The runtime's lpCmdLine is not used: see argumentsAfterProgramName.
  int result = vsk::runApplication(argumentsAfterProgramName(GetCommandLineA()));
  delete thisApp;
  thisApp = nullptr;
  return result;
}
