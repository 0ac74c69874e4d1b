#include "framework/cmdline/CommandLineParsing.h"

#include "framework/cmdline/CommandLine.h"
#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "framework/files/FileName.h"
#include "framework/platform/CharClass.h"

#include <cstring>

namespace vsk {

namespace {

bool isOptionPrefix(char c) { return c == '/' || c == '-'; }

bool usedUp(const char* position) { return position == nullptr || *position == '\0'; }

}  // namespace

unsigned CommandLineParsing::parse(unsigned first) {
  argumentIndex = first;
  while (argumentIndex < commandLineArguments.size()) {
    position = argumentStart = commandLineArguments[argumentIndex].c_str();
    if (!isOptionPrefix(*position)) return argumentIndex;
    ++position;
    if (argumentIndex + 1 == commandLineArguments.size()) isLastArgument = true;
    if (!handleOption()) raiseError(MessageUnknownOption);
    if (position != nullptr) {
      while (isWhiteSpace(*position)) ++position;
      if (*position != '\0') raiseError(MessageUnknownOption);
    }
    ++argumentIndex;
  }
  return argumentIndex;
}

char CommandLineParsing::nextChar(bool skipWhiteSpace) {
  if (usedUp(position)) raiseParseError(MessageArgumentUsedUp, position, argumentStart);
  if (skipWhiteSpace) {
    while (isWhiteSpace(*position)) ++position;
    if (*position == '\0') raiseParseError(MessageArgumentUsedUp, position, argumentStart);
  }
  return *position++;
}

char CommandLineParsing::nextCharLower(bool skipWhiteSpace) {
  return toLowerAscii(nextChar(skipWhiteSpace));
}

char CommandLineParsing::expectChar(char c) {
  if (usedUp(position)) raiseParseError(MessageArgumentUsedUp, position, argumentStart);
  char found = *position++;
  if (toLowerAscii(found) != toLowerAscii(c)) {
    --position;  // the message quotes the argument from the unexpected character on
    raiseParseError(MessageBadSpecification, position, argumentStart);
  }
  return c;
}

void CommandLineParsing::readFileSpec(std::string& name, const std::string& defaultExtension,
                                      const std::string& baseFolder) {
  readFileSpecText(name);
  completeFileSpec(name, defaultExtension, baseFolder);
}

void CommandLineParsing::readFileSpecText(std::string& name) {
  if (usedUp(position)) raiseParseError(MessageArgumentUsedUp, position, argumentStart);
  if (*position == '"') {
    ++position;
    if (*position == '\0') raiseParseError(MessageArgumentUsedUp, position, argumentStart);
    const char* quote = std::strchr(position, '"');
    const char* comma = std::strchr(position, ',');
    // A comma ends the name even inside the quotes; it stays unread for the handler.
    if (comma != nullptr && (quote == nullptr || comma < quote)) {
      name.assign(position, comma);
      position = comma;
    } else if (quote != nullptr) {
      name.assign(position, quote);
      position = quote + 1;
    } else {
      name.assign(position);
      position = nullptr;
    }
    return;
  }
  if (const char* comma = std::strchr(position, ',')) {
    name.assign(position, comma);
    position = comma;
  } else {
    name.assign(position);
    position = nullptr;
  }
}

void CommandLineParsing::completeFileSpec(std::string& name, const std::string& defaultExtension,
                                          const std::string& baseFolder) {
  bool readEmpty = name.empty();
  if (baseFolder.empty()) {
    // Completed whole however long the full path grows, as every file name is; a name that
    // cannot be completed stays as read, and so does the empty one (which makeFullPath would
    // turn into the current directory).
    if (!readEmpty) name = FileName(name).makeFullPath();
  } else if (!FileName(name).isRooted()) {
    // A name with a single leading backslash is not rooted: it goes below the folder too.
    FileName joined(baseFolder);
    joined.appendName(name);
    name = std::move(joined);
  }
  // An empty name names no file, so it gets no extension either: the default extension alone
  // would name a file the user never wrote.
  if (readEmpty || defaultExtension.empty()) return;
  if (FileName(name).extension().empty() && name.back() != '.') name += defaultExtension;
}

void CommandLineParsing::raiseError(long long code) {
  const char* argument = argumentStart != nullptr ? argumentStart : "";
  Exception error(code, argument);
  // Only an unknown or unfinished option quotes itself as the context; other codes keep the
  // context that the exception took from the context stack.
  if (code == MessageUnknownOption) error.setContext(argument);
  throw error;
}

void raiseParseError(long long code, const char* at, const char* argument) {
  Exception error(code, at != nullptr ? at : "");
  error.setContext(argument != nullptr ? argument : "");
  throw error;
}

}  // namespace vsk
