// Entry point of tvsweep.exe, a window-subsystem program without a window.

#include "framework/platform/core/ProcessHardening.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/text/AnsiText.h"
#include "tool/EntryArguments.h"
#include "tool/ThisApp.h"

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  vsk::hardenProcess();
  thisApp = new ThisApp;
  vsk::currentStartUp->setInstanceHandle(instance);
  // The runtime's lpCmdLine is not used: it is the ANSI command line with best-fit look-alikes,
  // cut by the runtime's signed comparison (see argumentsAfterProgramName).
  const std::string commandLine = vsk::processCommandLine();
  int result = vsk::runApplication(argumentsAfterProgramName(commandLine.c_str()));
  delete thisApp;
  thisApp = nullptr;
  return result;
}
