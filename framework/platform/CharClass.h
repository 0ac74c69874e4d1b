// Character classes of the default ("C") locale, written out so that neither the sign of char nor
// a locale set later can change them: white space is 0x09 to 0x0D and the blank, and case mapping
// changes A to Z and a to z only.
#pragma once

namespace vsk {

constexpr bool isWhiteSpace(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x09 && byte <= 0x0D) || byte == ' ';
}

constexpr char toLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char toUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace vsk
