// The compact time of a file: unsigned seconds since 2000-01-01 00:00:00 UTC.
#pragma once

#include <cstdint>

namespace vsk {

using TimeStamp = std::uint32_t;

// Reserved stamps: no time at all, and a time the stamp cannot hold. Ordinary stamps therefore
// reach up to 2136-02-07 06:28:13 UTC.
inline constexpr TimeStamp TimeStampNotSet = 0xFFFFFFFF;
inline constexpr TimeStamp TimeStampOutOfRange = 0xFFFFFFFE;

// FILETIME count (100 ns units since 1601-01-01 UTC) of 1970-01-01 00:00:00 UTC.
inline constexpr std::uint64_t UnixEpochFileTime = 116444736000000000ULL;
inline constexpr std::uint64_t FileTimeUnitsPerSecond = 10000000ULL;

// Unix time of 2000-01-01 00:00:00 UTC as the runtime library computes it, made during static
// initialisation (framework/app/StartUpObjects.cpp).
extern std::uint32_t timeStampBase;
std::uint32_t computeTimeStampBase();

// A time before the base or at and beyond 0xFFFFFFFF seconds after it gives TimeStampOutOfRange.
TimeStamp stampFromSeconds(std::int64_t unixSeconds);
// TimeStampNotSet gives the base itself; every other stamp, the reserved one included, is added.
std::uint64_t stampToSeconds(TimeStamp stamp);
TimeStamp stampFromFileTime(std::uint64_t fileTime);
// No special case for the reserved stamps: they become instants on 2136-02-07.
std::uint64_t stampToFileTime(TimeStamp stamp);

}  // namespace vsk
