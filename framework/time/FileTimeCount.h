// The system's FILETIME record as the one 64-bit count of 100 ns units since 1601-01-01 UTC that
// the framework computes with.
#pragma once

#include "framework/platform/core/Win.h"

#include <cstdint>

namespace vsk {

constexpr std::uint64_t fileTimeCount(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

constexpr FILETIME fileTimeFromCount(std::uint64_t count) {
  return FILETIME{static_cast<DWORD>(count), static_cast<DWORD>(count >> 32)};
}

}  // namespace vsk
