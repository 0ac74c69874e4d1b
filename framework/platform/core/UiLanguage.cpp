#include "framework/platform/core/UiLanguage.h"

#include "framework/platform/core/Win.h"

namespace vsk {

std::uint16_t userDefaultUiLanguage() { return GetUserDefaultUILanguage(); }

}  // namespace vsk
