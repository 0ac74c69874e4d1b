#include "framework/cmdline/CommandLine.h"

#include "framework/platform/CharClass.h"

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
  std::string token;
  bool inQuotes = false;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    unsigned char c = *p++;
    if (isSeparator(c)) {
      if (inQuotes) {
        token.push_back(static_cast<char>(c));
        continue;
      }
      if (!token.empty()) {
        arguments.push_back(token);
        token.clear();
      }
      while (*p != 0 && isWhiteSpace(static_cast<char>(*p))) ++p;
    } else if (c == '"') {
      inQuotes = !inQuotes;
      token.push_back('"');
    } else if (c == '\\') {
      token.push_back('\\');
      if (*p == 0) break;
      token.push_back(static_cast<char>(*p++));  // protected: never a separator or a quote
    } else {
      token.push_back(static_cast<char>(c));
    }
  }
  if (!token.empty()) arguments.push_back(token);
}

void splitCommandLine(const char* text) { splitCommandLine(text, commandLineArguments); }

}  // namespace vsk
