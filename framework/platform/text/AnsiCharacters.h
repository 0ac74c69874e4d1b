// Scanning ANSI text by characters of its code page rather than by bytes: a lead byte and its trail
// byte are one character (LeadBytes.h), and a trail byte is never taken for a backslash, a quote, a
// blank, a comma, a colon or a letter. In "C:\t\ソ" of code page 932 the last byte is 0x5C, the
// trail byte of "ソ", and the text does not end with a backslash.
//
// The characters looked for are single bytes below 0x80; a lead byte that ends the text (a cut
// character) counts as a character of one byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace vsk {

// The length in bytes (1 or 2) of the character that starts at text[at]; at < text.size().
std::size_t characterLength(std::string_view text, std::size_t at);

// The start of the character after the one at text[at].
inline std::size_t nextCharacter(std::string_view text, std::size_t at) {
  return at + characterLength(text, at);
}

// The position of the first character c at or after from (a character start), or npos.
std::size_t findCharacter(std::string_view text, char c, std::size_t from = 0);

// The position of the last character that is one of chars, or npos.
std::size_t findLastCharacterOf(std::string_view text, std::string_view chars);

// Whether the last character of text is c.
bool endsWithCharacter(std::string_view text, char c);

// Whether a position lies at a character start (not on a trail byte).
bool isCharacterStart(std::string_view text, std::size_t at);

}  // namespace vsk
