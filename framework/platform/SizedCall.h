// Calls of the "tell me the size you need" kind, retried with a buffer of the size the system asks
// for, so that no path is ever cut. The initial size is a parameter so that tests can force the
// regrow path with a tiny buffer.
#pragma once

#include "framework/platform/Win.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace vsk {

// For GetFullPathNameA, GetCurrentDirectoryA, GetSystemDirectoryA and their kin: the call gets a
// buffer and its size in bytes and returns 0 on failure, the length without the NUL when the text
// fitted, or the size needed including the NUL when it did not (then the buffer is not filled).
// Returns no value on failure; the last error is the call's.
std::optional<std::string> callForText(const std::function<DWORD(char*, DWORD)>& call,
                                       std::size_t initialSize = MAX_PATH);

// GetModuleFileNameA truncates silently instead: a result equal to the buffer size means the name
// was cut (and, before Windows Vista and under Wine, not terminated), so the buffer is doubled and
// the call repeated.
std::optional<std::string> moduleFileName(HMODULE module, std::size_t initialSize = MAX_PATH);

// The full path of a name as GetFullPathNameA forms it, whole whatever its length.
std::optional<std::string> fullPathName(const std::string& name,
                                        std::size_t initialSize = MAX_PATH);

// The system folder (for loading system DLLs by full path).
std::optional<std::string> systemDirectory(std::size_t initialSize = MAX_PATH);

}  // namespace vsk
