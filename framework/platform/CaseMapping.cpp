#include "framework/platform/CaseMapping.h"

#include "framework/platform/User32.h"

#include <algorithm>

namespace vsk::user32 {

namespace {

bool isAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

void charUpperBuff(std::string& text) {
  if (isAscii(text)) {
    std::transform(text.begin(), text.end(), text.begin(), toUpperAscii);
  } else {
    // USER32 is looked up here, on the first text that is not all ASCII.
    systemCharUpper(text);
  }
}

void charLowerBuff(std::string& text) {
  if (isAscii(text)) {
    std::transform(text.begin(), text.end(), text.begin(), toLowerAscii);
  } else {
    systemCharLower(text);
  }
}

}  // namespace vsk::user32
