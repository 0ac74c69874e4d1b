// The program's options: d:file, t, u and x, with "/" or "-", letters in either case.
#pragma once

#include "framework/cmdline/CommandLineParsing.h"

class ThisCommandLineParsing : public vsk::CommandLineParsing {
 public:
  ~ThisCommandLineParsing() override;
  bool handleOption() override;
};
