// The option parser: walks commandLineArguments from an index and hands every argument that
// starts with "/" or "-" to the derived class's handleOption.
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
  // Returns the index of the first argument that is not an option, or the number of arguments.
  virtual unsigned parse(unsigned first);
  // Called with position just behind the prefix; true when the option was known.
  virtual bool handleOption() = 0;

  char nextChar(bool skipWhiteSpace);
  char nextCharLower(bool skipWhiteSpace);
  char expectChar(char c);
  void readFileSpec(std::string& name, const std::string& defaultExtension,
                    const std::string& baseFolder);
  [[noreturn]] void raiseError(long long code);

  unsigned getArgumentIndex() const { return argumentIndex; }
  bool getIsLastArgument() const { return isLastArgument; }

 protected:
  const char* position = nullptr;
  const char* argumentStart = nullptr;
  bool isLastArgument = false;
  unsigned argumentIndex = static_cast<unsigned>(-1);
};

// Raises a parse error whose insert is the text from at to the end of the argument (empty when at
// is null) and whose context is argument (empty when null).
[[noreturn]] void raiseParseError(long long code, const char* at, const char* argument);

}  // namespace vsk
