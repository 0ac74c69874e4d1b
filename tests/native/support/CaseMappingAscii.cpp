// The case mapping of the native build: A to Z and a to z only, by characters of the stand-in's
// code page (LeadBytes932.cpp), so that a trail byte that happens to be a letter stays as it is.
// That is what the program itself does for a text of ASCII bytes; the other characters, which the
// Windows build maps by the ANSI code page through USER32, stay as they are here. Names in UTF-16
// compare alike: A to Z folded, every other unit only equal to itself.
#include "framework/platform/text/CaseMapping.h"

#include "framework/platform/text/AnsiCharacters.h"

#include <algorithm>

namespace vsk::user32 {

namespace {

template <typename Map>
void mapSingleBytes(std::string& text, Map map) {
  for (std::size_t at = 0; at < text.size(); at = nextCharacter(text, at))
    if (characterLength(text, at) == 1) text[at] = map(text[at]);
}

}  // namespace

void charUpperBuff(std::string& text) { mapSingleBytes(text, toUpperAscii); }

void charLowerBuff(std::string& text) { mapSingleBytes(text, toLowerAscii); }

}  // namespace vsk::user32

namespace vsk {

bool sameNameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  const auto upper = [](wchar_t unit) {
    return unit >= L'a' && unit <= L'z' ? static_cast<wchar_t>(unit - L'a' + L'A') : unit;
  };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&upper](wchar_t x, wchar_t y) { return upper(x) == upper(y); });
}

}  // namespace vsk
