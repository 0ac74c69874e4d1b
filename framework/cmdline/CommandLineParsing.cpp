#include "framework/cmdline/CommandLineParsing.h"

#include "framework/cmdline/CommandLine.h"
#include "framework/errors/Exception.h"

namespace vsk {

// Provisional: the readers arrive with the option parser's own step.
unsigned CommandLineParsing::parse(unsigned first) {
  argumentIndex = first;
  return argumentIndex;
}

char CommandLineParsing::nextChar(bool) { raiseParseError(2003, position, argumentStart); }

char CommandLineParsing::nextCharLower(bool skipWhiteSpace) { return nextChar(skipWhiteSpace); }

char CommandLineParsing::expectChar(char) { raiseParseError(2003, position, argumentStart); }

void CommandLineParsing::readFileSpec(std::string&, const std::string&, const std::string&) {
  raiseParseError(2003, position, argumentStart);
}

void CommandLineParsing::raiseError(long long code) {
  raiseParseError(code, argumentStart, argumentStart);
}

void raiseParseError(long long code, const char* at, const char* argument) {
  Exception error(code, at != nullptr ? at : "");
  error.setContext(argument != nullptr ? argument : "");
  throw error;
}

}  // namespace vsk
