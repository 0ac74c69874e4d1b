#include "framework/cmdline/CommandLine.h"

#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/CharClass.h"

#include <string_view>

namespace vsk {

std::vector<std::string> commandLineArguments;

namespace {

// Separators end an argument; after one, the whole white-space class (0x09 to 0x0D and the
// blank) is skipped, so a carriage return that follows a blank vanishes while one that follows a
// letter stays in the argument.
bool isSeparator(unsigned char c) { return c == '\t' || c == '\n' || c == ' '; }

}  // namespace

void splitCommandLine(const char* text, std::vector<std::string>& arguments) {
  arguments.clear();
  if (text == nullptr) return;
  const std::string_view line(text);
  std::string token;
  bool inQuotes = false;
  std::size_t at = 0;
  // By characters of the code page: a trail byte (0x5C in "ソ" of code page 932) is neither a
  // backslash nor a quote nor a separator, and a character is never cut.
  auto appendCharacter = [&] {
    const std::size_t next = nextCharacter(line, at);
    token.append(line.substr(at, next - at));
    at = next;
  };
  while (at < line.size()) {
    const char c = line[at];
    if (isSeparator(static_cast<unsigned char>(c))) {
      ++at;
      if (inQuotes) {
        token.push_back(c);
        continue;
      }
      if (!token.empty()) {
        arguments.push_back(token);
        token.clear();
      }
      while (at < line.size() && isWhiteSpace(line[at])) ++at;
    } else if (c == '"') {
      ++at;
      inQuotes = !inQuotes;
      token.push_back('"');
    } else if (c == '\\') {
      ++at;
      token.push_back('\\');
      if (at == line.size()) break;
      appendCharacter();  // protected: never a separator or a quote
    } else {
      appendCharacter();
    }
  }
  if (!token.empty()) arguments.push_back(token);
}

void splitCommandLine(const char* text) { splitCommandLine(text, commandLineArguments); }

}  // namespace vsk
