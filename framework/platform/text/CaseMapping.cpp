#include "framework/platform/text/CaseMapping.h"

#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/User32Table.h"

#include <algorithm>

namespace vsk::user32 {

namespace {

// CharUpperBuffA / CharLowerBuffA over the whole text, in place. A text longer than a DWORD can
// count is left as it is, as without USER32.
void mapCase(decltype(&CharUpperBuffA) map, std::string& text) {
  if (map == nullptr || text.size() > MAXDWORD) return;
  map(text.data(), static_cast<DWORD>(text.size()));
}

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
    mapCase(table().charUpperBuff, text);
  }
}

void charLowerBuff(std::string& text) {
  if (isAscii(text)) {
    std::transform(text.begin(), text.end(), text.begin(), toLowerAscii);
  } else {
    mapCase(table().charLowerBuff, text);
  }
}

}  // namespace vsk::user32

namespace vsk {

namespace {

bool isAsciiUnit(wchar_t unit) { return unit < 0x80; }

}  // namespace

bool sameNameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size() || a.size() > LongestPathUnits) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (isAsciiUnit(a[i]) != isAsciiUnit(b[i])) return false;
  // The lengths fit the call's int: no longer than the longest path.
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace vsk
