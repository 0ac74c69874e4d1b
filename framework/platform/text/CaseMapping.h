// Case mapping, all of it: single bytes of the default ("C") locale, written out so that neither
// the sign of char nor a locale set later can change them, and the system's ANSI case mapping of
// whole texts. Declared without the Windows headers so that the string operations built on it need
// none; CaseMapping.cpp carries the texts out through USER32 (the native build has a stand-in).
#pragma once

#include <string>

namespace vsk {

// A to Z and a to z only; every other byte stays as it is.
constexpr char toLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char toUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace vsk

namespace vsk::user32 {

// CharUpperBuffA / CharLowerBuffA over the whole text. A text of ASCII bytes only is mapped here
// (A to Z and a to z map alike in every ANSI code page), so it needs no USER32, which is loaded
// on the first text with another byte; without USER32 the other bytes stay as they are.
void charUpperBuff(std::string& text);
void charLowerBuff(std::string& text);

}  // namespace vsk::user32
