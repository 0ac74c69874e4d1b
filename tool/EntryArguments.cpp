#include "tool/EntryArguments.h"

#include "framework/platform/text/AnsiCharacters.h"

#include <string_view>

namespace {
bool isBlankOrControl(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 0x01 && byte <= 0x20;
}
}  // namespace

const char* argumentsAfterProgramName(const char* commandLine) {
  if (commandLine == nullptr) return "";
  const std::string_view line(commandLine);
  // By characters of the code page, as the Microsoft runtime does in a double-byte code page: a
  // trail byte is neither the closing quote nor a blank.
  std::size_t at = 0;
  if (!line.empty() && line[0] == '"') {
    at = vsk::findCharacter(line, '"', 1);
    at = at == std::string_view::npos ? line.size() : at + 1;
  } else {
    while (at < line.size() && !isBlankOrControl(line[at])) at = vsk::nextCharacter(line, at);
  }
  while (at < line.size() && isBlankOrControl(line[at])) ++at;
  return commandLine + at;
}
