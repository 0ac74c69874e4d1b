// The program's application class: its options and its one action per run.
#pragma once

#include "framework/app/Application.h"
#include "framework/files/FileName.h"
#include "tool/ThisCommandLineParsing.h"

class ThisApp : public vsk::Application {
 public:
  ThisApp();
  ~ThisApp() override;

  bool initialise() override;
  bool finishOk() override;
  int run() override;

  ThisCommandLineParsing parsing;
  bool withLibraries = false;          // u: the default action also deletes two library files
  bool shutDownControlCenter = false;  // t
  bool protectionToolOnly = false;     // x
  // d: given at all, whatever its name: an installer variable that came out empty (/d:"") must
  // not turn the run into the default clean-up.
  bool fileOptionGiven = false;
  vsk::FileName fileToDelete;  // d: full path
};

// The one application object, made and deleted by the entry point.
extern ThisApp* thisApp;
