#include "framework/time/DateTime.h"

#include "framework/errors/Exception.h"
#include "framework/time/CalendarDate.h"
#include "framework/time/FileTimeCount.h"
#include "framework/time/TimeStamp.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace vsk {

namespace {

// Constant-initialised, so that the first use may come from any static initialiser.
bool standardOffsetComputed = false;
std::int32_t standardOffset = DateTime::ZoneOffsetLocal;

std::tm runtimeCalendar(const SYSTEMTIME& calendar) {
  std::tm fields{};
  fields.tm_year = calendar.wYear - 1900;
  fields.tm_mon = calendar.wMonth - 1;
  fields.tm_mday = calendar.wDay;
  fields.tm_hour = calendar.wHour;
  fields.tm_min = calendar.wMinute;
  fields.tm_sec = calendar.wSecond;
  fields.tm_isdst = 0;
  return fields;
}

}  // namespace

std::int32_t standardZoneOffset() {
  if (!standardOffsetComputed) {
    standardOffsetComputed = true;
    standardOffset = DateTime::ZoneOffsetLocal;
    TIME_ZONE_INFORMATION zone{};
    DWORD answer = GetTimeZoneInformation(&zone);
    // Under Wine this follows the zone of the Unix side (its TZ variable, else /etc/localtime) of
    // the process tree's first Wine process; a TZ set in the Windows environment of a parent does
    // not reach a child's answer here, though it does reach the child's C runtime.
    if (answer == TIME_ZONE_ID_UNKNOWN || answer == TIME_ZONE_ID_STANDARD ||
        answer == TIME_ZONE_ID_DAYLIGHT)
      standardOffset = -static_cast<std::int32_t>(zone.Bias);
    else
      standardOffset = 0;
  }
  return standardOffset;
}

DateTime::DateTime(const SYSTEMTIME& calendar, std::int32_t zoneOffset) : zoneOffset(zoneOffset) {
  checkDate(calendar.wYear, calendar.wMonth, calendar.wDay);
  checkTime(calendar.wHour, calendar.wMinute, calendar.wSecond, calendar.wMilliseconds);
  this->calendar = calendar;
  calendarValid = true;
  if (this->zoneOffset == ZoneOffsetLocal) this->zoneOffset = currentZoneOffset();
}

void DateTime::checkDate(unsigned year, unsigned month, unsigned day) {
  checkCalendarDate(year, month, day);
}

void DateTime::checkTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond) {
  checkClockTime(hour, minute, second, millisecond);
}

std::int32_t DateTime::currentZoneOffset() const {
  std::int32_t standard = standardZoneOffset();
  std::time_t instant;
  if (calendarValid) {
    std::tm fields = runtimeCalendar(calendar);
    instant = std::mktime(&fields);
  } else if (fileTimeValid) {
    std::int64_t units = static_cast<std::int64_t>(fileTime - UnixEpochFileTime);
    std::int64_t seconds = units / static_cast<std::int64_t>(FileTimeUnitsPerSecond);
    // Through a stamp and back: a time outside the stamp's range is judged at the time of
    // TimeStampOutOfRange, in February 2136.
    instant = static_cast<std::time_t>(stampToSeconds(stampFromSeconds(seconds)));
  } else {
    return standard;
  }
  // An instant the runtime cannot convert (before 1970, after 3000) counts as standard time.
  if (instant == static_cast<std::time_t>(-1)) return standard;
  // localtime_s (the Microsoft form, which MinGW-w64 declares too) fills our own std::tm instead
  // of the runtime's shared one.
  std::tm local{};
  if (localtime_s(&local, &instant) != 0) return standard;
  return local.tm_isdst > 0 ? standard + 60 : standard;
}

void DateTime::toFileTime() {
  if (fileTimeValid) return;
  if (!calendarValid) raiseDateTimeError("not set");
  FILETIME converted;
  if (!SystemTimeToFileTime(&calendar, &converted)) raiseDateTimeError(format(false));
  auto units = static_cast<std::int64_t>(fileTimeCount(converted));
  // The system gives at most 30827-12-31, below 2^63 units. Moved by the offset, an instant
  // before 1601 UTC or beyond 2^63 units is no FILETIME either, and fails the same way.
  std::int64_t shift = static_cast<std::int64_t>(zoneOffset) * FileTimeUnitsPerMinute;
  if (shift > 0 ? units < shift : units > INT64_MAX + shift) raiseDateTimeError(format(false));
  fileTime = static_cast<std::uint64_t>(units - shift);
  fileTimeValid = true;
}

void DateTime::toCalendar() {
  if (calendarValid) return;
  if (!fileTimeValid) raiseDateTimeError("not set");
  std::uint64_t wallClock =
      fileTime + static_cast<std::uint64_t>(zoneOffset * FileTimeUnitsPerMinute);
  FILETIME shifted = fileTimeFromCount(wallClock);
  if (!FileTimeToSystemTime(&shifted, &calendar)) raiseDateTimeError("conversion fail");
  calendarValid = true;
}

void DateTime::toLocalZone() {
  std::int32_t local = currentZoneOffset();
  if (local == zoneOffset) return;
  toFileTime();
  zoneOffset = local;
  calendarValid = false;
}

std::string DateTime::format(bool isoSeparator) {
  toCalendar();
  // Six 16-bit fields of at most five digits and five separators: at most 35 characters.
  char text[48];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u%c%02u:%02u:%02u", calendar.wYear,
                calendar.wMonth, calendar.wDay, isoSeparator ? 'T' : ' ', calendar.wHour,
                calendar.wMinute, calendar.wSecond);
  return text;
}

DateTime captureStartTime() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  DateTime value(now, 0);
  // The calendar form is the UTC clock here, so daylight saving is judged by those fields read
  // as local standard time.
  value.toLocalZone();
  return value;
}

}  // namespace vsk
