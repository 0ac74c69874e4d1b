// The lengths of Windows paths, spelled here once, without the Windows headers so that the string
// operations built on them need none (SizedCall.h checks them against MAX_PATH).
#pragma once

#include <cstddef>

namespace vsk {

// MAX_PATH: a path in the usual form holds up to this many characters with its NUL. The first
// buffer of a path query is this large, which holds most paths in one call.
inline constexpr std::size_t UsualPathSize = 260;

// The longest full path that the wide functions take in their usual form, without its NUL
// (MAX_PATH - 1). A name whose full path is longer goes to the system in the extended-length form.
inline constexpr std::size_t LongestUsualPath = UsualPathSize - 1;

// The longest path the system forms: 32767 UTF-16 units, without the NUL.
inline constexpr std::size_t LongestPathUnits = 32767;

}  // namespace vsk
