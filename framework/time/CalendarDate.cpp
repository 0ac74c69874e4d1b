#include "framework/time/CalendarDate.h"

#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace vsk {

namespace {

// Years beyond this are not handed to mktime: they would not fit its year field, and the runtime
// cannot convert them anyway.
constexpr unsigned LastYearForRuntime = 9999;

bool isLeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool dateExistsInGregorianCalendar(unsigned year, unsigned month, unsigned day) {
  static const unsigned daysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  unsigned last = daysIn[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
  return day <= last;
}

}  // namespace

void raiseDateTimeError(std::string insert) {
  throw Exception(MessageBadDateTime, std::move(insert));
}

void checkCalendarDate(unsigned year, unsigned month, unsigned day) {
  // mktime normalises an impossible date into another one. Where it cannot convert at all (the
  // C runtime stops before 1970 and after 3000, and then leaves the fields alone), the date is
  // checked against the Gregorian calendar instead, so that every date is checked. The fields are
  // filled only once the range check has passed: a year beyond INT_MAX + 1900 would overflow them.
  bool valid = false;
  bool converted = false;
  if (year <= LastYearForRuntime && month <= 12 && day <= 31) {
    const int tmYear = static_cast<int>(year) - 1900;
    const int tmMonth = static_cast<int>(month) - 1;
    const int tmDay = static_cast<int>(day);
    std::tm noon{};
    noon.tm_year = tmYear;
    noon.tm_mon = tmMonth;
    noon.tm_mday = tmDay;
    noon.tm_hour = 12;
    converted = std::mktime(&noon) != static_cast<std::time_t>(-1);
    valid = noon.tm_year == tmYear && noon.tm_mon == tmMonth && noon.tm_mday == tmDay;
  }
  if (!converted) valid = dateExistsInGregorianCalendar(year, month, day);
  if (valid) return;
  char text[40];  // three unsigned numbers of at most 10 digits and two dashes
  std::snprintf(text, sizeof text, "%u-%u-%u", year, month, day);
  raiseDateTimeError(text);
}

void checkClockTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond) {
  if (hour <= 23 && minute <= 59 && second <= 59 && millisecond <= 999) return;
  char text[48];  // four unsigned numbers of at most 10 digits and three separators
  std::snprintf(text, sizeof text, "%u:%02u:%02u.%03u", hour, minute, second, millisecond);
  raiseDateTimeError(text);
}

}  // namespace vsk
