// The case mapping of the native build: A to Z and a to z only. That is what the program itself
// does for a text of ASCII bytes; bytes 0x80 to 0xFF, which the Windows build maps by the ANSI
// code page through USER32, stay as they are here.
#include "framework/platform/CaseMapping.h"

#include "framework/platform/CharClass.h"

#include <algorithm>

namespace vsk::user32 {

void charUpperBuff(std::string& text) {
  std::transform(text.begin(), text.end(), text.begin(), toUpperAscii);
}

void charLowerBuff(std::string& text) {
  std::transform(text.begin(), text.end(), text.begin(), toLowerAscii);
}

}  // namespace vsk::user32
