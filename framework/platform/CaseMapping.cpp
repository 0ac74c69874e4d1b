#include "framework/platform/CaseMapping.h"

#include "framework/platform/SystemModule.h"
#include "framework/platform/Win.h"

#include <algorithm>

namespace vsk::user32 {

namespace {

struct CaseTable {
  decltype(&CharUpperBuffA) charUpperBuff = nullptr;
  decltype(&CharLowerBuffA) charLowerBuff = nullptr;
};

// Loaded once and kept until the process ends, like the rest of USER32 (User32.cpp); a second
// load of a loaded module only counts one more user.
const CaseTable& caseTable() {
  static const CaseTable loaded = [] {
    CaseTable table;
    if (HMODULE module = loadSystemModule(L"user32.dll").release()) {
      lookUpEntry(module, "CharUpperBuffA", table.charUpperBuff);
      lookUpEntry(module, "CharLowerBuffA", table.charLowerBuff);
    }
    return table;
  }();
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
