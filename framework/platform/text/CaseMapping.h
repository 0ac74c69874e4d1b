// Case mapping and the case-blind comparisons built on it, all in this one place: one function for
// each meaning, and each caller picks the meaning it needs, never a look-alike of another.
//
// - Single bytes, A to Z only (the default "C" locale's mapping, written out so that neither the
//   sign of char nor a locale set later can change it): toUpperAscii and toLowerAscii. For the
//   letters the program reads itself: option letters, drive letters, the console's echo.
// - ANSI text by the system's mapping for the code page (CharUpperBuffA, CharLowerBuffA):
//   user32::charUpperBuff and user32::charLowerBuff, and compareNoCaseByAnsiMapping over them.
//   How FileName compares names (compareNoCase) and how the program's extension is lower-cased.
// - UTF-16 names as Windows' file systems and its object manager compare them, by ordinal without
//   regard to case (CompareStringOrdinal): sameNameIgnoringCase. For the image names of processes
//   and for the system's own names in a path ("UNC", a server's "pipe", "Volume{...}").
//
// Declared without the Windows headers so that the string operations built on it need none;
// CaseMapping.cpp carries out what asks the system (the native build has a stand-in).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vsk {

// A to Z and a to z only; every other byte stays as it is.
constexpr char toLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char toUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether two UTF-16 names are one name to the file system: equal once each unit is mapped to
// upper case by the system's ordinal table, unit for unit, so names of different lengths never
// match. An ASCII character of one name never matches another character in the other: Unicode's
// simple upper-case mapping takes U+017F (long s) to "S" and U+0131 (dotless i) to "I", and a
// system whose ordinal comparison followed it would take such a look-alike for the name (Wine's
// does not, seen here). Against a name of ASCII characters alone this is A to Z folded. No name is
// longer than the system's longest path; longer texts never match.
bool sameNameIgnoringCase(std::wstring_view a, std::wstring_view b);

}  // namespace vsk

namespace vsk::user32 {

// CharUpperBuffA / CharLowerBuffA over the whole text. A text of ASCII bytes only is mapped here
// (A to Z and a to z map alike in every ANSI code page), so it needs no USER32, which is loaded
// on the first text with another byte; without USER32 the other bytes stay as they are.
void charUpperBuff(std::string& text);
void charLowerBuff(std::string& text);

}  // namespace vsk::user32

namespace vsk {

// Negative, zero or positive as a sorts before, equal to or after b: both upper-cased whole by
// the system's ANSI mapping (user32::charUpperBuff), then compared as unsigned bytes over the
// shorter length, the shorter text first when they agree that far.
inline int compareNoCaseByAnsiMapping(std::string_view a, std::string_view b) {
  std::string upperA(a);
  std::string upperB(b);
  user32::charUpperBuff(upperA);
  user32::charUpperBuff(upperB);
  const std::size_t common = std::min(upperA.size(), upperB.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(upperA[i]);
    const auto cb = static_cast<unsigned char>(upperB[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (upperA.size() == upperB.size()) return 0;
  return upperA.size() < upperB.size() ? -1 : 1;
}

}  // namespace vsk
