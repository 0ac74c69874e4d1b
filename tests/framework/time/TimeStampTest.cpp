#include "framework/time/TimeStamp.h"

#include "framework/platform/core/Win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using vsk::TimeStamp;
using vsk::TimeStampNotSet;
using vsk::TimeStampOutOfRange;

constexpr std::int64_t Base = 946684800;                    // 2000-01-01 00:00:00 UTC
constexpr std::uint64_t BaseFileTime = 125911584000000000;  // the same instant as a FILETIME

TEST(TimeStampTest, BaseIsMidnightOf2000InUtc) { EXPECT_EQ(vsk::timeStampBase, Base); }

TEST(TimeStampTest, FromSecondsAtAndAroundTheLimits) {
  struct Row {
    const char* what;
    std::int64_t seconds;
    TimeStamp expected;
  };
  const Row rows[] = {
      {"the base", Base, 0},
      {"one second before the base", Base - 1, TimeStampOutOfRange},
      {"the Unix epoch", 0, TimeStampOutOfRange},
      {"before the epoch", -1, TimeStampOutOfRange},
      {"most negative", std::numeric_limits<std::int64_t>::min(), TimeStampOutOfRange},
      {"last ordinary stamp", Base + 0xFFFFFFFD, 0xFFFFFFFD},
      {"the distance of the out-of-range value", Base + 0xFFFFFFFE, TimeStampOutOfRange},
      {"the distance of the not-set value", Base + 0xFFFFFFFF, TimeStampOutOfRange},
      {"far beyond", std::numeric_limits<std::int64_t>::max(), TimeStampOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vsk::stampFromSeconds(row.seconds), row.expected);
  }
}

TEST(TimeStampTest, ToSeconds) {
  struct Row {
    TimeStamp stamp;
    std::uint64_t expected;
  };
  const Row rows[] = {
      {0, Base},
      {1, Base + 1},
      {TimeStampNotSet, Base},
      {TimeStampOutOfRange, Base + 0xFFFFFFFEULL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stamp);
    EXPECT_EQ(vsk::stampToSeconds(row.stamp), row.expected);
  }
}

TEST(TimeStampTest, FromFileTimeRoundsTowardZero) {
  struct Row {
    const char* what;
    std::uint64_t fileTime;
    TimeStamp expected;
  };
  const Row rows[] = {
      {"the base", BaseFileTime, 0},
      {"just under one second after the base", BaseFileTime + 9999999, 0},
      {"one second after the base", BaseFileTime + 10000000, 1},
      {"one unit before the base", BaseFileTime - 1, TimeStampOutOfRange},
      {"the Unix epoch", vsk::UnixEpochFileTime, TimeStampOutOfRange},
      {"FILETIME zero, 1601", 0, TimeStampOutOfRange},
      {"all bits set, negative as a signed count", ~0ULL, TimeStampOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vsk::stampFromFileTime(row.fileTime), row.expected);
  }
}

SYSTEMTIME utcOf(std::uint64_t fileTime) {
  FILETIME value{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
  SYSTEMTIME clock{};
  EXPECT_TRUE(FileTimeToSystemTime(&value, &clock));
  return clock;
}

TEST(TimeStampTest, ToFileTimeGivesTheReservedStampsNoSpecialCase) {
  struct Row {
    TimeStamp stamp;
    WORD year, month, day, hour, minute, second;
  };
  const Row rows[] = {
      {0, 2000, 1, 1, 0, 0, 0},
      {0xFFFFFFFD, 2136, 2, 7, 6, 28, 13},
      {TimeStampOutOfRange, 2136, 2, 7, 6, 28, 14},
      {TimeStampNotSet, 2136, 2, 7, 6, 28, 15},
  };
  EXPECT_EQ(vsk::stampToFileTime(0), BaseFileTime);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stamp);
    SYSTEMTIME clock = utcOf(vsk::stampToFileTime(row.stamp));
    EXPECT_EQ(clock.wYear, row.year);
    EXPECT_EQ(clock.wMonth, row.month);
    EXPECT_EQ(clock.wDay, row.day);
    EXPECT_EQ(clock.wHour, row.hour);
    EXPECT_EQ(clock.wMinute, row.minute);
    EXPECT_EQ(clock.wSecond, row.second);
    EXPECT_EQ(clock.wMilliseconds, 0);
  }
}

TEST(TimeStampTest, OrdinaryStampsSurviveTheRoundTrip) {
  for (TimeStamp stamp : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFDu}) {
    SCOPED_TRACE(stamp);
    EXPECT_EQ(vsk::stampFromFileTime(vsk::stampToFileTime(stamp)), stamp);
    EXPECT_EQ(vsk::stampFromSeconds(static_cast<std::int64_t>(vsk::stampToSeconds(stamp))), stamp);
  }
}

}  // namespace
