#include "framework/time/TimeStamp.h"

#include <ctime>

namespace vsk {

namespace {
constexpr std::uint32_t UnixTimeOf2000 = 946684800;
}

std::uint32_t computeTimeStampBase() {
  // Read as local standard time, mktime gives the instant of local midnight; adding back the
  // standard offset (seconds west of UTC) leaves midnight UTC in every zone.
  std::tm midnight{};
  midnight.tm_year = 100;
  midnight.tm_mon = 0;
  midnight.tm_mday = 1;
  midnight.tm_isdst = 0;
  std::time_t local = std::mktime(&midnight);
  if (local == static_cast<std::time_t>(-1)) return UnixTimeOf2000;
  _tzset();
  long secondsWest = _timezone;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(local) - secondsWest);
}

TimeStamp stampFromSeconds(std::int64_t unixSeconds) {
  // Taken unsigned, a time before the base wraps to a huge distance and lands out of range.
  std::uint64_t distance =
      static_cast<std::uint64_t>(unixSeconds) - static_cast<std::uint64_t>(timeStampBase);
  return distance < TimeStampNotSet ? static_cast<TimeStamp>(distance) : TimeStampOutOfRange;
}

std::uint64_t stampToSeconds(TimeStamp stamp) {
  if (stamp == TimeStampNotSet) return timeStampBase;
  return static_cast<std::uint64_t>(stamp) + timeStampBase;
}

TimeStamp stampFromFileTime(std::uint64_t fileTime) {
  // Signed, so that a time before 1970 rounds toward zero like any other.
  std::int64_t units = static_cast<std::int64_t>(fileTime - UnixEpochFileTime);
  return stampFromSeconds(units / static_cast<std::int64_t>(FileTimeUnitsPerSecond));
}

std::uint64_t stampToFileTime(TimeStamp stamp) {
  return (static_cast<std::uint64_t>(stamp) + timeStampBase) * FileTimeUnitsPerSecond +
         UnixEpochFileTime;
}

}  // namespace vsk
