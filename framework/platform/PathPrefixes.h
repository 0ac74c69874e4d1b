// The namespace prefixes of Windows path names. A name in either form goes to the system as it
// stands: "\\?\" turns off every rewriting of the name (no "." or ".." resolved, no trailing dots
// or blanks dropped, no "/" turned into "\"), and "\\.\" names a device.
#pragma once

#include <string_view>

namespace vsk {

inline constexpr std::wstring_view ExtendedPrefix = L"\\\\?\\";
inline constexpr std::wstring_view ExtendedUncPrefix = L"\\\\?\\UNC\\";
inline constexpr std::wstring_view DevicePrefix = L"\\\\.\\";

// Whether a name is in the "\\?\" or "\\.\" form, which the system takes verbatim.
inline bool isVerbatimName(std::wstring_view name) {
  return name.starts_with(ExtendedPrefix) || name.starts_with(DevicePrefix);
}

}  // namespace vsk
