#include "framework/cmdline/CommandLineParsing.h"

#include "framework/cmdline/CommandLine.h"
#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "framework/files/FileName.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/CaseMapping.h"
#include "framework/platform/text/CharClass.h"

#include <string_view>

namespace vsk {

namespace {

bool isOptionPrefix(char c) { return c == '/' || c == '-'; }

bool usedUp(const char* position) { return position == nullptr || *position == '\0'; }

// The length of the character at position (not used up): a lead byte and its trail byte are one.
std::size_t lengthAt(const char* position) {
  return characterLength(std::string_view(position), 0);
}

}  // namespace

const char* CommandLineParsing::optionText(const std::string& argument) {
  if (argument.empty()) return nullptr;
  if (isOptionPrefix(argument.front())) return argument.c_str();
  // "/d:C:\My Files\x.log" is how many authors quote a whole argument, and what the C runtime
  // reads as /d:C:\My Files\x.log: the option without its enclosing quotes, the closing one only
  // when the argument ends with it. The unquoted text is kept here, as the list must not change.
  if (argument.size() < 2 || argument.front() != '"' || !isOptionPrefix(argument[1]))
    return nullptr;
  unquotedArgument.assign(argument, 1);
  if (unquotedArgument.size() > 1 && endsWithCharacter(unquotedArgument, '"'))
    unquotedArgument.pop_back();
  return unquotedArgument.c_str();
}

unsigned CommandLineParsing::parse(unsigned first) {
  argumentIndex = first;
  while (argumentIndex < commandLineArguments.size()) {
    position = argumentStart = optionText(commandLineArguments[argumentIndex]);
    if (position == nullptr) return argumentIndex;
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
  // A two-byte character is read whole and stands for itself by its lead byte, which is no ASCII
  // character and so matches no option letter; its trail byte is never read as one.
  const char found = *position;
  position += lengthAt(position);
  return found;
}

char CommandLineParsing::nextCharLower(bool skipWhiteSpace) {
  return toLowerAscii(nextChar(skipWhiteSpace));
}

char CommandLineParsing::expectChar(char c) {
  if (usedUp(position)) raiseParseError(MessageArgumentUsedUp, position, argumentStart);
  // A lead byte never equals the ASCII character asked for, so a two-byte character is unexpected
  // as a whole, and the message quotes the argument from its first byte on.
  if (toLowerAscii(*position) != toLowerAscii(c))
    raiseParseError(MessageBadSpecification, position, argumentStart);
  position += lengthAt(position);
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
    const std::string_view rest(position);
    const std::size_t quote = findCharacter(rest, '"');
    const std::size_t comma = findCharacter(rest, ',');
    // A comma ends the name even inside the quotes; it stays unread for the handler.
    if (comma != std::string_view::npos && (quote == std::string_view::npos || comma < quote)) {
      name.assign(rest.substr(0, comma));
      position += comma;
    } else if (quote != std::string_view::npos) {
      name.assign(rest.substr(0, quote));
      position += quote + 1;
    } else {
      name.assign(rest);
      position = nullptr;
    }
    return;
  }
  const std::string_view rest(position);
  if (const std::size_t comma = findCharacter(rest, ','); comma != std::string_view::npos) {
    name.assign(rest.substr(0, comma));
    position += comma;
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
  if (FileName(name).extension().empty() && !endsWithCharacter(name, '.')) name += defaultExtension;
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
