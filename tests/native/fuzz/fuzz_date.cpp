// The date and time checks take any numbers: they accept them or raise the framework's error.
#include "framework/time/CalendarDate.h"
#include "tests/native/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto year = input.ConsumeIntegral<unsigned>();
  const auto month = input.ConsumeIntegral<unsigned>();
  const auto day = input.ConsumeIntegral<unsigned>();
  const auto millisecond = input.ConsumeIntegral<unsigned>();
  fuzz::resultOrFrameworkException([&] { vsk::checkCalendarDate(year, month, day); });
  fuzz::resultOrFrameworkException([&] { vsk::checkClockTime(month, day, year, millisecond); });
  return 0;
}
