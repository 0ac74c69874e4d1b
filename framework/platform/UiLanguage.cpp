#include "framework/platform/UiLanguage.h"

#include "framework/platform/Win.h"

namespace vsk {

std::uint16_t userDefaultUiLanguage() { return GetUserDefaultUILanguage(); }

}  // namespace vsk
