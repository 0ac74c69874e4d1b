#include "framework/platform/text/AnsiCharacters.h"

#include "framework/platform/text/LeadBytes.h"

namespace vsk {

std::size_t characterLength(std::string_view text, std::size_t at) {
  return isLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}

std::size_t findCharacter(std::string_view text, char c, std::size_t from) {
  for (std::size_t at = from; at < text.size(); at = nextCharacter(text, at))
    if (text[at] == c) return at;
  return std::string_view::npos;
}

// A trail byte can only be told from a lead or single byte by walking from the start.
std::size_t findLastCharacterOf(std::string_view text, std::string_view chars) {
  std::size_t found = std::string_view::npos;
  for (std::size_t at = 0; at < text.size(); at = nextCharacter(text, at))
    if (chars.find(text[at]) != std::string_view::npos) found = at;
  return found;
}

namespace {

// The start of the last character, or npos for an empty text.
std::size_t lastCharacterStart(std::string_view text) {
  std::size_t last = std::string_view::npos;
  for (std::size_t at = 0; at < text.size(); at = nextCharacter(text, at)) last = at;
  return last;
}

}  // namespace

bool endsWithCharacter(std::string_view text, char c) {
  const std::size_t last = lastCharacterStart(text);
  return last != std::string_view::npos && text[last] == c;
}

bool isCharacterStart(std::string_view text, std::size_t at) {
  std::size_t position = 0;
  while (position < at && position < text.size()) position = nextCharacter(text, position);
  return position == at;
}

}  // namespace vsk
