// The date and time checks take any numbers and agree with the Gregorian calendar and the clock:
// they accept exactly the dates that exist (leap years by the Gregorian rule) and the times of a
// day, and raise the framework's date-and-time error for every other one.
#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "framework/time/CalendarDate.h"
#include "tests/native/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace {

// The calendar written out on its own, as the model the checks must agree with.
bool dateExists(unsigned year, unsigned month, unsigned day) {
  const bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
  const unsigned daysIn[] = {31, leap ? 29u : 28u, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= 1 && day <= daysIn[month - 1];
}

bool timeExists(unsigned hour, unsigned minute, unsigned second, unsigned millisecond) {
  return hour < 24 && minute < 60 && second < 60 && millisecond < 1000;
}

// Whether check accepts (true) or raises the date-and-time error (false); anything else stops.
template <typename Check>
bool accepts(Check&& check) {
  try {
    check();
    return true;
  } catch (const vsk::Exception& error) {
    fuzz::require(error.getCode() == vsk::MessageBadDateTime, "only the date-and-time error");
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Small numbers most of the time, so that real dates and times come up often.
  auto number = [&input](unsigned small) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<unsigned>(0, small)
                               : input.ConsumeIntegral<unsigned>();
  };
  const unsigned year = number(10000);
  const unsigned month = number(13);
  const unsigned day = number(32);
  const unsigned hour = number(25);
  const unsigned minute = number(61);
  const unsigned second = number(61);
  const unsigned millisecond = number(1001);
  fuzz::resultOrFrameworkException([&] {
    fuzz::require(
        accepts([&] { vsk::checkCalendarDate(year, month, day); }) == dateExists(year, month, day),
        "the date check agrees with the Gregorian calendar");
    fuzz::require(accepts([&] { vsk::checkClockTime(hour, minute, second, millisecond); }) ==
                      timeExists(hour, minute, second, millisecond),
                  "the time check agrees with the clock");
  });
  return 0;
}
