#include "framework/time/CalendarDate.h"

#include "tests/framework/time/DateTimeErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using time_test::raised;

TEST(CalendarDateTest, CheckDate) {
  struct Row {
    unsigned year, month, day;
    const char* insert;  // nullptr: valid
  };
  const Row rows[] = {
      {2024, 2, 29, nullptr},
      {2023, 2, 29, "2023-2-29"},
      {2023, 13, 1, "2023-13-1"},
      {2023, 0, 1, "2023-0-1"},
      {2023, 1, 0, "2023-1-0"},
      {2023, 4, 31, "2023-4-31"},
      {2023, 12, 31, nullptr},
      {2023, 1, 32, "2023-1-32"},
      {2000, 2, 29, nullptr},
      {1970, 1, 1, nullptr},
      {2100, 2, 29, "2100-2-29"},
      // Dates the C runtime cannot convert are checked all the same.
      {1969, 2, 29, "1969-2-29"},
      {1900, 2, 29, "1900-2-29"},
      {1600, 2, 29, nullptr},
      {1601, 1, 1, nullptr},
      {3001, 2, 29, "3001-2-29"},
      {4000, 2, 29, nullptr},
      {30827, 12, 31, nullptr},
      {70000, 1, 1, nullptr},
      {70000, 4, 31, "70000-4-31"},
      // Day 0 of a year that only the calendar check sees.
      {70000, 3, 0, "70000-3-0"},
      {1969, 1, 0, "1969-1-0"},
      // Years far beyond the C runtime's, up to the largest the type holds.
      {0x80000000u, 0, 0, "2147483648-0-0"},
      {0x80000000u, 2, 29, nullptr},
      {4294967295u, 12, 31, nullptr},
      {4294967295u, 2, 29, "4294967295-2-29"},
  };
  for (const Row& row : rows) {
    std::string date =
        std::to_string(row.year) + "-" + std::to_string(row.month) + "-" + std::to_string(row.day);
    SCOPED_TRACE(date);
    EXPECT_EQ(raised([&] { vsk::checkCalendarDate(row.year, row.month, row.day); }),
              row.insert == nullptr ? "<none>" : row.insert);
  }
}

TEST(CalendarDateTest, CheckTime) {
  struct Row {
    unsigned hour, minute, second, millisecond;
    const char* insert;  // nullptr: valid
  };
  const Row rows[] = {
      {23, 59, 59, 999, nullptr},    {0, 0, 0, 0, nullptr},
      {24, 0, 0, 0, "24:00:00.000"}, {7, 5, 60, 3, "7:05:60.003"},
      {7, 60, 0, 0, "7:60:00.000"},  {23, 59, 59, 1000, "23:59:59.1000"},
      {24, 5, 9, 7, "24:05:09.007"}, {4294967295u, 0, 0, 0, "4294967295:00:00.000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.insert == nullptr ? "valid" : row.insert);
    EXPECT_EQ(
        raised([&] { vsk::checkClockTime(row.hour, row.minute, row.second, row.millisecond); }),
        row.insert == nullptr ? "<none>" : row.insert);
  }
}

}  // namespace
