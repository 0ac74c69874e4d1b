/*
 * Records each option on the global thisApp, which must exist before parsing starts;
 * ThisApp::run() acts on them only afterwards.
 */
#include "tool/ThisCommandLineParsing.h"

#include "tool/ThisApp.h"

ThisCommandLineParsing::~ThisCommandLineParsing() = default;

bool ThisCommandLineParsing::handleOption() {
  // Cases only store, so order between options is free: "/t /x" does x alone, which run() tests
  // first.
  switch (nextCharLower(false)) {
    case 'd':
      expectChar(':');
      thisApp->fileOptionGiven = true;
      // Completed to a full path against the current directory.
      readFileSpec(thisApp->fileToDelete, std::string(), std::string());
      return true;
    case 't':
      thisApp->shutDownControlCenter = true;
      return true;
    case 'u':
      thisApp->withLibraries = true;
      return true;
    case 'x':
      thisApp->protectionToolOnly = true;
      return true;
    default:
      return false;
  }
}
