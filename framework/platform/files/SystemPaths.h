// The system's paths that the file names ask for, declared without
// the Windows headers so that the code built on them needs none (SystemPaths.cpp carries them out,
// through the one grow-and-retry loop of SizedCall.h).
#pragma once

#include "framework/platform/core/PathLimits.h"

#include <cstddef>
#include <optional>
#include <string>

namespace vsk {

// The full path of a name as GetFullPathNameW forms it, whole whatever its length; a name in the
// "\\?\" form is complete as given and comes back unchanged, never normalized. No value when
// the name holds a byte sequence that the code page does not define, the call fails, or the full
// path has no exact ANSI form (a current folder with a character outside the code page, say).
// initialSize is the first buffer's size in characters; tests pass a tiny one to force the
// regrow path.
std::optional<std::string> fullPathName(const std::string& name,
                                        std::size_t initialSize = UsualPathSize);

// The process's current directory; no value when it cannot be read or has no exact ANSI form.
std::optional<std::string> currentDirectoryPath(std::size_t initialSize = UsualPathSize);

}  // namespace vsk
