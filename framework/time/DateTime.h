// A date-and-time value that holds one instant in two forms, the FILETIME count in UTC and the
// calendar fields of a wall clock in some zone, each computed from the other when it is needed.
#pragma once

#include "framework/platform/core/Win.h"

#include <cstdint>
#include <string>

namespace vsk {

// Every error of the date and time is MessageBadDateTime, with the offending text as its first
// insert.
class DateTime {
 public:
  // Accepted only by the constructor: asks for the local offset of the value's instant.
  static constexpr std::int32_t ZoneOffsetLocal = -999;
  // One minute in FILETIME units.
  static constexpr std::int64_t FileTimeUnitsPerMinute = 600000000;

  // A value that holds no time: every operation that needs a form raises "not set".
  DateTime() = default;
  // Raises MessageBadDateTime when the date or the time of the calendar is invalid; the day of week
  // is not looked at. zoneOffset: minutes east of UTC of the calendar's wall clock.
  explicit DateTime(const SYSTEMTIME& calendar, std::int32_t zoneOffset = ZoneOffsetLocal);

  // Raise MessageBadDateTime with the date as "2023-2-30", the time as "24:05:09.007".
  static void checkDate(unsigned year, unsigned month, unsigned day);
  static void checkTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond);

  // Minutes east of UTC in the local zone at the value's instant: the standard offset, plus 60
  // while the runtime library says daylight saving time is in effect.
  std::int32_t currentZoneOffset() const;

  void toFileTime();
  void toCalendar();
  // Keeps the instant and moves the wall clock to the local offset; the calendar form is dropped
  // only when the offset changes.
  void toLocalZone();

  // "YYYY-MM-DD HH:MM:SS", with "T" for the blank when isoSeparator; makes the calendar valid.
  std::string format(bool isoSeparator);

  bool fileTimeIsValid() const { return fileTimeValid; }
  bool calendarIsValid() const { return calendarValid; }
  std::int32_t getZoneOffset() const { return zoneOffset; }
  std::uint64_t getFileTime() const { return fileTime; }
  const SYSTEMTIME& getCalendar() const { return calendar; }

 private:
  bool fileTimeValid = false;
  bool calendarValid = false;
  std::int32_t zoneOffset = 0;
  std::uint64_t fileTime = 0;
  SYSTEMTIME calendar{};
};

// Minutes east of UTC of the local standard time, asked of the system once, on first use; 0 when
// the system cannot tell.
std::int32_t standardZoneOffset();

// The program's start instant, read from the system clock during static initialisation and moved
// to the local zone (framework/app/StartUpObjects.cpp).
extern DateTime startTime;
DateTime captureStartTime();

}  // namespace vsk
