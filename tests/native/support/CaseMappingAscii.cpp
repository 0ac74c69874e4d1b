// The case mapping of the native build: A to Z and a to z only, by characters of the stand-in's
// code page (LeadBytes932.cpp), so that a trail byte that happens to be a letter stays as it is.
// That is what the program itself does for a text of ASCII bytes; the other characters, which the
// Windows build maps by the ANSI code page through USER32, stay as they are here.
#include "framework/platform/text/CaseMapping.h"

#include "framework/platform/text/AnsiCharacters.h"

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
