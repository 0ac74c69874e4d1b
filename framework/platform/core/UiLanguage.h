// The language the user reads the system's user interface in.
#pragma once

#include <cstdint>

namespace vsk {

// GetUserDefaultUILanguage: a LANGID, the primary language in the low 10 bits and the
// sub-language above them. It cannot fail.
std::uint16_t userDefaultUiLanguage();

}  // namespace vsk
