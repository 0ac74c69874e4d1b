#include "framework/platform/text/CaseMapping.h"

#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/SystemLibrary.h"
#include "framework/platform/core/Win.h"

#include <algorithm>

namespace vsk::user32 {

namespace {

// USER32's case mapping (its other entries are in User32.cpp), looked up on the first text that
// is not all ASCII.
struct CaseTable {
  SystemLibrary user32{L"user32.dll"};
  decltype(&CharUpperBuffA) charUpperBuff = user32.entry("CharUpperBuffA");
  decltype(&CharLowerBuffA) charLowerBuff = user32.entry("CharLowerBuffA");
};

const CaseTable& caseTable() {
  static const CaseTable loaded;
  return loaded;
}

bool isAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

void charUpperBuff(std::string& text) {
  if (isAscii(text)) {
    std::transform(text.begin(), text.end(), text.begin(), toUpperAscii);
  } else if (caseTable().charUpperBuff != nullptr) {
    caseTable().charUpperBuff(text.data(), static_cast<DWORD>(text.size()));
  }
}

void charLowerBuff(std::string& text) {
  if (isAscii(text)) {
    std::transform(text.begin(), text.end(), text.begin(), toLowerAscii);
  } else if (caseTable().charLowerBuff != nullptr) {
    caseTable().charLowerBuff(text.data(), static_cast<DWORD>(text.size()));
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
