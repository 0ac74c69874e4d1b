// The program's options (ProgramOptions.h), read into the application object.
#pragma once

#include "framework/cmdline/CommandLineParsing.h"

class ThisCommandLineParsing : public vsk::CommandLineParsing {
 public:
  ~ThisCommandLineParsing() override;
  bool handleOption() override;
};
