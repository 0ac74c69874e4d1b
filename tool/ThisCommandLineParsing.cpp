#include "tool/ThisCommandLineParsing.h"

ThisCommandLineParsing::~ThisCommandLineParsing() = default;

// Provisional: the options arrive with their own step; until then no option is known.
bool ThisCommandLineParsing::handleOption() { return false; }
