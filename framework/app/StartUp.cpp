#include "framework/app/StartUp.h"

#include "framework/app/AppMessageOrigin.h"
#include "framework/platform/core/UiLanguage.h"

#include <array>
#include <cstring>

namespace vsk {

StartUp* currentStartUp = nullptr;
char makerCode[MakerCodeSize] = {};

StartUp::StartUp(const char* maker, const char* applicationName)
    : resources(std::make_unique<StartUpResources>()) {
  resources->applicationName = applicationName ? applicationName : "";
  if (currentStartUp == nullptr) currentStartUp = this;
  // From now on messages take the program's name and texts from these objects.
  setMessageOrigin(&appMessageOrigin());
  std::memset(makerCode, 0, sizeof makerCode);
  // A longer code is cut to MakerCodeSize - 1 characters; the last byte stays the terminator.
  for (std::size_t i = 0; maker != nullptr && maker[i] != '\0' && i + 1 < MakerCodeSize; ++i)
    makerCode[i] = maker[i];
}

StartUp::~StartUp() {
  if (currentStartUp == this) currentStartUp = nullptr;
}

std::string StartUp::languageSuffix() const {
  // No caller depends on the no-suffix case; an empty text is the plainest answer.
  return languageSuffixFor(userInterfaceLanguage()).value_or(std::string());
}

HMODULE StartUp::messageModuleHandle() const {
  return resources->messageModule != nullptr ? resources->messageModule : resources->instanceHandle;
}

bool hasStartUp() { return currentStartUp != nullptr; }

unsigned languageKeyFor(LANGID language) {
  constexpr unsigned Chinese = 0x004;
  unsigned primary = language & 0x3FFu;
  unsigned sub = language >> 10;
  if (primary != Chinese) return primary + 0x800;
  switch (sub) {
    case 3:  // Hong Kong
    case 5:  // Macau
      return 0x404;
    case 4:  // Singapore
      return 0x804;
    default:
      return sub * 1024 + Chinese;
  }
}

unsigned userInterfaceLanguage() {
  static unsigned key = 0;  // 0: not yet computed; a computed key is never 0
  if (key == 0) key = languageKeyFor(userDefaultUiLanguage());
  return key;
}

std::optional<std::string> languageSuffixFor(unsigned key) {
  struct Row {
    unsigned key;
    const char* suffix;
  };
  static constexpr std::array<Row, 17> rows{{
      {0x009, "Us"},
      {0x001, "Sa"},
      {0x804, "Cn"},
      {0x006, "Dk"},
      {0x013, "Nl"},
      {0x00C, "Fr"},
      {0x007, "De"},
      {0x008, "Gr"},
      {0x010, "It"},
      {0x00E, "Hu"},
      {0x011, "Jp"},
      {0x012, "Ko"},
      {0x016, "Br"},
      {0x00A, "Es"},
      {0x01D, "Se"},
      {0x404, "Tw"},
      {0x019, "Ru"},
  }};
  for (const Row& row : rows)
    if (row.key == key) return std::string(row.suffix);
  for (const Row& row : rows)
    if (row.key == (key & 0x3FFu)) return std::string(row.suffix);
  return std::nullopt;
}

}  // namespace vsk
