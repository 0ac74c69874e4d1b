// The namespace prefixes of Windows path names. "\\?\" hands the name to the system as it stands:
// no "." or ".." resolved, no trailing dots or blanks dropped, no "/" turned into "\". "\\.\" is
// the device namespace: the system normalizes the rest of such a name like an ordinary one
// (GetFullPathNameW resolves its "." and "..") and then looks it up among the devices.
#pragma once

#include <string_view>

namespace vsk {

inline constexpr std::wstring_view ExtendedPrefix = L"\\\\?\\";
inline constexpr std::wstring_view ExtendedUncPrefix = L"\\\\?\\UNC\\";
inline constexpr std::wstring_view DevicePrefix = L"\\\\.\\";

// The "\\?\" form, which the system takes verbatim.
inline bool isVerbatimName(std::wstring_view name) { return name.starts_with(ExtendedPrefix); }

// The "\\?\" or the "\\.\" form: a name in the system's own namespace, which may name any object
// (a pipe, a device, a volume), not only one on a drive or a share.
inline bool isNamespaceName(std::wstring_view name) {
  return isVerbatimName(name) || name.starts_with(DevicePrefix);
}

}  // namespace vsk
