// The system's ANSI case mapping of whole texts, declared without the Windows headers so that the
// string operations built on it need none (see User32.h for how it is carried out).
#pragma once

#include <string>

namespace vsk::user32 {

// CharUpperBuffA / CharLowerBuffA over the whole text. A text of ASCII bytes only is mapped here
// (A to Z and a to z map alike in every ANSI code page), so it needs no USER32; without USER32 the
// other bytes stay as they are.
void charUpperBuff(std::string& text);
void charLowerBuff(std::string& text);

}  // namespace vsk::user32
