// The option parser: walks commandLineArguments from an index and hands every argument that
// starts with "/" or "-" to the derived class's handleOption; so also one that is such an option
// in double quotes ("/x" is /x). The readers step by characters of the ANSI code page: a
// two-byte character is read whole, and its trail byte is never taken for a quote or a comma.
#pragma once

#include <string>

namespace vsk {

class CommandLineParsing {
 public:
  CommandLineParsing() = default;
  CommandLineParsing(const CommandLineParsing&) = delete;
  CommandLineParsing& operator=(const CommandLineParsing&) = delete;

  // Slot order: destructor, parse, handleOption.
  virtual ~CommandLineParsing() = default;
  // Returns the index of the first argument that is not an option, or the number of arguments. An
  // option in double quotes is read, and quoted in messages, without them.
  virtual unsigned parse(unsigned first);
  // Called with position just behind the prefix; true when the option was known.
  virtual bool handleOption() = 0;

  // The readers. Each raises MessageArgumentUsedUp when the argument is used up before it has what
  // it needs.

  // The next character of the argument, after white space when skipWhiteSpace is set; for a
  // two-byte character its lead byte, with position past both bytes.
  char nextChar(bool skipWhiteSpace);
  // The same, with A to Z lower-cased.
  char nextCharLower(bool skipWhiteSpace);
  // Requires c next (case ignored) and returns c; another character raises MessageBadSpecification
  // quoting the argument from that character on, and stays unread.
  char expectChar(char c);
  // Reads a file name, bare or in double quotes; a comma ends it and stays unread. The name is
  // completed to its full path against the current directory when baseFolder is empty, otherwise
  // joined below baseFolder unless rooted; a non-empty name without extension that does not end
  // in a dot then gets defaultExtension.
  void readFileSpec(std::string& name, const std::string& defaultExtension,
                    const std::string& baseFolder);
  // Raises code quoting the whole current argument; only MessageUnknownOption also takes it as the
  // context.
  [[noreturn]] void raiseError(long long code);

  unsigned getArgumentIndex() const { return argumentIndex; }
  bool getIsLastArgument() const { return isLastArgument; }

 protected:
  const char* position = nullptr;
  const char* argumentStart = nullptr;
  bool isLastArgument = false;
  unsigned argumentIndex = static_cast<unsigned>(-1);

 private:
  // The text of argument to parse as an option: the argument itself when it starts with a prefix,
  // its unquoted form (held in unquotedArgument) when it is a quoted option, else null.
  const char* optionText(const std::string& argument);
  void readFileSpecText(std::string& name);
  static void completeFileSpec(std::string& name, const std::string& defaultExtension,
                               const std::string& baseFolder);

  // The current argument without its enclosing quotes, when it was a quoted option; position and
  // argumentStart then point into it.
  std::string unquotedArgument;
};

// Raises a parse error whose insert is the text from at to the end of the argument (empty when at
// is null) and whose context is argument (empty when null).
[[noreturn]] void raiseParseError(long long code, const char* at, const char* argument);

}  // namespace vsk
