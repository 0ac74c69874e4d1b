// The characters of code page 932 written out on their own, for the models the fuzz targets hold
// the framework's results against: lead bytes 0x81 to 0x9F and 0xE0 to 0xFC take the byte after
// them, and a lead byte that ends the text is a character of its own. Nothing here calls the
// framework, so a fault in its scanning shows as a difference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline bool isLeadByte932(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The text cut into its characters.
inline std::vector<std::string> characters932(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = isLeadByte932(text[at]) && at + 1 < text.size() ? 2 : 1;
    out.emplace_back(text.substr(at, length));
    at += length;
  }
  return out;
}

// A to Z and a to z folded to upper case, on single-byte characters only.
inline std::string upperAscii932(std::string_view text) {
  std::string out;
  for (std::string character : characters932(text)) {
    if (character.size() == 1 && character[0] >= 'a' && character[0] <= 'z')
      character[0] = static_cast<char>(character[0] - 'a' + 'A');
    out += character;
  }
  return out;
}

}  // namespace fuzz
