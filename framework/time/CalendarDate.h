// The checks of a calendar date and a clock time, on plain numbers: DateTime's checkDate and
// checkTime, free of the system's calendar record.
#pragma once

#include <string>

namespace vsk {

// Raises MessageBadDateTime with insert as its first insert: every error of the date and time.
[[noreturn]] void raiseDateTimeError(std::string insert);

// Raise MessageBadDateTime with the date as "2023-2-30", the time as "24:05:09.007".
void checkCalendarDate(unsigned year, unsigned month, unsigned day);
void checkClockTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond);

}  // namespace vsk
