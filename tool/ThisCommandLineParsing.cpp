#include "tool/ThisCommandLineParsing.h"

#include "tool/ProgramOptions.h"
#include "tool/ThisApp.h"

ThisCommandLineParsing::~ThisCommandLineParsing() = default;

bool ThisCommandLineParsing::handleOption() { return readProgramOption(*this, *thisApp); }
