#include "framework/time/DateTime.h"

#include "framework/errors/Exception.h"
#include "tests/framework/time/DateTimeErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using time_test::raised;
using vsk::DateTime;

SYSTEMTIME clock(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0,
                 WORD millisecond = 0) {
  SYSTEMTIME value{};
  value.wYear = year;
  value.wMonth = month;
  value.wDay = day;
  value.wHour = hour;
  value.wMinute = minute;
  value.wSecond = second;
  value.wMilliseconds = millisecond;
  return value;
}

TEST(DateTimeTest, ConstructorChecksDateAndTimeButNotTheDayOfWeek) {
  EXPECT_EQ(raised([] { DateTime(clock(2023, 2, 29, 12), 0); }), "2023-2-29");
  EXPECT_EQ(raised([] { DateTime(clock(2023, 2, 28, 24), 0); }), "24:00:00.000");
  SYSTEMTIME odd = clock(2021, 6, 1, 12);
  odd.wDayOfWeek = 9;
  DateTime value(odd, 0);
  EXPECT_TRUE(value.calendarIsValid());
  EXPECT_FALSE(value.fileTimeIsValid());
  EXPECT_EQ(value.getZoneOffset(), 0);
}

TEST(DateTimeTest, FileTimeIsTheWallClockMinusTheOffset) {
  struct Row {
    const char* what;
    SYSTEMTIME wallClock;
    int offset;
    std::uint64_t fileTime;
  };
  const std::uint64_t tenUtc = 132670152000000000;  // 2021-06-01 10:00:00 UTC
  const std::uint64_t minute = 600000000;
  const Row rows[] = {
      {"two hours east", clock(2021, 6, 1, 12), 120, tenUtc},
      {"UTC", clock(2021, 6, 1, 10), 0, tenUtc},
      {"five hours west", clock(2021, 6, 1, 5), -300, tenUtc},
      {"half an hour east, with milliseconds", clock(2021, 6, 1, 10, 30, 0, 250), 30,
       tenUtc + 2500000},
      {"across midnight", clock(2021, 6, 2, 1, 15), 15 * 60 + 15, tenUtc},
      {"the first FILETIME minute", clock(1601, 1, 1, 0, 1), 0, minute},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DateTime value(row.wallClock, row.offset);
    value.toFileTime();
    EXPECT_TRUE(value.fileTimeIsValid());
    EXPECT_TRUE(value.calendarIsValid());
    EXPECT_EQ(value.getFileTime(), row.fileTime);
  }
}

TEST(DateTimeTest, Format) {
  DateTime value(clock(2021, 6, 1, 12, 0, 0, 999), 120);
  EXPECT_EQ(value.format(true), "2021-06-01T12:00:00");
  EXPECT_EQ(value.format(false), "2021-06-01 12:00:00");
  EXPECT_EQ(DateTime(clock(1601, 2, 3, 4, 5, 6), 0).format(false), "1601-02-03 04:05:06");
  EXPECT_EQ(DateTime(clock(30827, 12, 31, 23, 59, 59), 0).format(true), "30827-12-31T23:59:59");
}

TEST(DateTimeTest, InstantsThatAreNoFileTimeRaiseTheirFormattedText) {
  struct Row {
    const char* what;
    SYSTEMTIME wallClock;
    int offset;
    const char* insert;
  };
  const Row rows[] = {
      {"before 1601, refused by the system", clock(1600, 12, 31, 23, 59, 59), 0,
       "1600-12-31 23:59:59"},
      {"in 1601 by the clock, before it in UTC", clock(1601, 1, 1, 0, 30), 60,
       "1601-01-01 00:30:00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DateTime value(row.wallClock, row.offset);
    EXPECT_EQ(raised([&] { value.toFileTime(); }), row.insert);
    EXPECT_FALSE(value.fileTimeIsValid());
  }
}

TEST(DateTimeTest, ValueWithoutTimeRaisesNotSet) {
  DateTime empty;
  EXPECT_EQ(raised([&] { empty.toFileTime(); }), "not set");
  EXPECT_EQ(raised([&] { empty.toCalendar(); }), "not set");
  EXPECT_EQ(raised([&] { empty.format(true); }), "not set");
  EXPECT_EQ(empty.currentZoneOffset(), vsk::standardZoneOffset());
}

TEST(DateTimeTest, LocalZoneKeepsTheCalendarOfAValueAlreadyThere) {
  DateTime local(clock(2021, 7, 15, 12));  // takes the local offset of its instant
  int offset = local.getZoneOffset();
  EXPECT_NE(offset, DateTime::ZoneOffsetLocal);
  EXPECT_EQ(offset, local.currentZoneOffset());
  local.toLocalZone();
  EXPECT_EQ(local.getZoneOffset(), offset);
  EXPECT_TRUE(local.calendarIsValid());
  EXPECT_FALSE(local.fileTimeIsValid());
  EXPECT_EQ(local.format(false), "2021-07-15 12:00:00");
}

TEST(DateTimeTest, LocalZoneMovesTheWallClockAndKeepsTheInstant) {
  // Half an hour off the local offset, which is never a local offset itself: the standard
  // offset or one hour more.
  int local = DateTime(clock(2021, 7, 15, 12)).getZoneOffset();
  DateTime value(clock(2021, 7, 15, 12), local + 30);
  value.toFileTime();
  std::uint64_t instant = value.getFileTime();
  value.toLocalZone();
  EXPECT_EQ(value.getZoneOffset(), local);
  EXPECT_FALSE(value.calendarIsValid());
  EXPECT_EQ(value.getFileTime(), instant);
  EXPECT_EQ(value.format(false), "2021-07-15 11:30:00");
  EXPECT_TRUE(value.calendarIsValid());
}

TEST(DateTimeTest, StartTimeHoldsTheStartInstantInTheLocalZone) {
  SYSTEMTIME now;
  GetSystemTime(&now);
  DateTime later(now, 0);
  later.toFileTime();
  int localNow = DateTime(now, 0).currentZoneOffset();
  const vsk::DateTime& start = vsk::startTime;
  EXPECT_EQ(start.getZoneOffset(), localNow);
  // Moved to another offset, only the FILETIME form is left; at offset 0 the move changes
  // nothing and the UTC calendar stays.
  EXPECT_EQ(start.calendarIsValid(), localNow == 0);
  EXPECT_EQ(start.fileTimeIsValid(), localNow != 0);
  vsk::DateTime instant = start;
  instant.toFileTime();
  EXPECT_LE(instant.getFileTime(), later.getFileTime());
  EXPECT_GT(instant.getFileTime() + 600ULL * 10000000, later.getFileTime());
}

}  // namespace
