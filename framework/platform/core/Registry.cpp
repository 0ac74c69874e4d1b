#include "framework/platform/core/Registry.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vsk {

SystemResult<RegistryKey> openLocalMachineKey(const wchar_t* subKey) {
  HKEY key = nullptr;
  LONG status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, KEY_QUERY_VALUE, &key);
  if (status != ERROR_SUCCESS) return {RegistryKey(), static_cast<SystemError>(status)};
  return {RegistryKey(key), NoSystemError};
}

SystemResult<RegistryString> queryStringValue(const RegistryKey& key, const wchar_t* name,
                                              std::size_t maxUnits) {
  SystemResult<RegistryString> result;
  const std::size_t maxBytes =
      std::min<std::size_t>(maxUnits * sizeof(wchar_t), std::numeric_limits<DWORD>::max());
  // Never empty: without a buffer the call would answer with the size and no text.
  std::vector<wchar_t> buffer(std::max<std::size_t>(maxBytes / sizeof(wchar_t), 1), L'\0');
  DWORD size = static_cast<DWORD>(maxBytes);
  LONG status = RegQueryValueExW(key.get(), name, nullptr, &result.value.type,
                                 reinterpret_cast<BYTE*>(buffer.data()), &size);
  if (status != ERROR_SUCCESS) {
    result.error = static_cast<SystemError>(status);
    return result;
  }
  if (result.value.type != REG_SZ && result.value.type != REG_EXPAND_SZ) {
    result.error = ERROR_UNSUPPORTED_TYPE;
    return result;
  }
  // An odd last byte is half a unit and not read.
  const std::size_t units = std::min<std::size_t>(size / sizeof(wchar_t), buffer.size());
  const auto end =
      std::find(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(units), L'\0');
  result.value.text.assign(buffer.begin(), end);
  return result;
}

}  // namespace vsk
