// Thin wrappers over the registry calls the program makes, for reading only: each hands back the
// system's error code with its result.
#pragma once

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/SystemResult.h"
#include "framework/platform/core/Win.h"

#include <cstddef>
#include <string>

namespace vsk {

// A key of HKEY_LOCAL_MACHINE opened to query its values.
SystemResult<RegistryKey> openLocalMachineKey(const wchar_t* subKey);

struct RegistryString {
  DWORD type = REG_NONE;
  std::wstring text;
};

// A value of type REG_SZ or REG_EXPAND_SZ (not expanded) in its UTF-16 form. The value is read
// within a buffer of maxUnits UTF-16 units and terminated here, since the system does not
// terminate a value stored without its NUL: the text ends at its first NUL or at the end of the
// data. A value that does not fit the buffer gives ERROR_MORE_DATA, one of another type
// ERROR_UNSUPPORTED_TYPE.
SystemResult<RegistryString> queryStringValue(const RegistryKey& key, const wchar_t* name,
                                              std::size_t maxUnits);

}  // namespace vsk
