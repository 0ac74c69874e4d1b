#include "framework/files/FileImplWin.h"

#include "framework/errors/Exception.h"
#include "framework/files/File.h"
#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "tests/support/FileErrors.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace {

using testing_support::contentOf;
using testing_support::fileErrorOf;
using testing_support::Sandbox;
using vsk::FileException;
using vsk::FileImplWin;

// An implementation whose name is set without opening anything, to drive raiseSystemError.
class NamedImpl : public FileImplWin {
 public:
  explicit NamedImpl(const std::string& name) { fileName = name; }
};

struct ErrorRow {
  DWORD systemError;
  std::int64_t messageId;
  bool rootAsInsert;
};

TEST(FileImplWinErrorTest, EachKnownErrorHasItsMessageAndDiskErrorsNameTheRoot) {
  const ErrorRow rows[] = {
      {ERROR_FILE_NOT_FOUND, 1001, false},
      {ERROR_PATH_NOT_FOUND, 1002, false},
      {ERROR_TOO_MANY_OPEN_FILES, 1012, false},
      {ERROR_ACCESS_DENIED, 1013, false},
      {ERROR_NOT_ENOUGH_MEMORY, 1014, false},
      {ERROR_SHARING_VIOLATION, 1022, false},
      {ERROR_LOCK_VIOLATION, 1022, false},
      {ERROR_FILE_READ_ONLY, 1010, false},
      {ERROR_ALREADY_EXISTS, 1029, false},
      {ERROR_INVALID_DRIVE, 1015, true},
      {ERROR_WRITE_PROTECT, 1017, true},
      {ERROR_BAD_UNIT, 1015, true},
      {ERROR_NOT_READY, 1018, true},
      {ERROR_CRC, 1009, true},
      {ERROR_SEEK, 1019, true},
      {ERROR_NOT_DOS_DISK, 1020, true},
      {ERROR_SECTOR_NOT_FOUND, 1019, true},
      {ERROR_WRITE_FAULT, 1010, true},
      {ERROR_READ_FAULT, 1009, true},
      {ERROR_GEN_FAILURE, 1015, true},
      {ERROR_WRONG_DISK, 1021, true},
      // Not in the table: the operation's own message. A full disk is one of them.
      {ERROR_DISK_FULL, 1234, false},
      {ERROR_INVALID_NAME, 1234, false},
      {ERROR_SUCCESS, 1234, false},
  };
  const std::pair<const char*, const char*> names[] = {
      {"C:\\data\\a.txt", "C:"},
      {"\\\\server\\share\\a.txt", "\\\\server"},
  };
  for (const auto& [name, root] : names) {
    for (const ErrorRow& row : rows) {
      SCOPED_TRACE(std::string(name) + ", error " + std::to_string(row.systemError));
      NamedImpl impl(name);
      SetLastError(row.systemError);
      auto error = fileErrorOf([&] { impl.raiseSystemError(1234); });
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->getCode(), row.messageId);
      EXPECT_EQ(error->getSystemError(), row.systemError);
      EXPECT_EQ(error->getFileName(), name);
      EXPECT_EQ(error->getInsert1(),
                row.rootAsInsert ? std::string(root)
                                 : vsk::FileName(name).displayName(0, vsk::DisplayRelative));
      EXPECT_EQ(error->getInsert2(), "");
      EXPECT_EQ(error->getInsert3(), "");
    }
  }
}

class FileImplWinTest : public ::testing::Test {
 protected:
  Sandbox box{"C:\\tvsweep-tests\\fileimpl"};
};

struct OpenRow {
  const char* what;
  unsigned mode;
  bool existsBefore;         // with the content "old"
  std::int64_t code;         // 0: opens
  const char* contentAfter;  // nullptr: no file afterwards
};

TEST_F(FileImplWinTest, ModeDecidesWhetherTheFileIsMadeKeptOrEmptied) {
  using namespace vsk;
  const OpenRow rows[] = {
      {"read, missing", ModeRead, false, 1001, nullptr},
      {"read, existing", ModeRead, true, 0, "old"},
      {"write, missing", ModeWrite, false, 0, ""},
      {"write, existing", ModeWrite, true, 0, "old"},
      {"create, missing", ModeCreate, false, 0, ""},
      {"shared write, missing", ModeSharedWrite, false, 0, ""},
      {"write truncate, missing", ModeWrite | ModeTruncate, false, 1001, nullptr},
      {"write truncate, existing", ModeWrite | ModeTruncate, true, 0, ""},
      {"shared write truncate, existing", ModeSharedWrite | ModeTruncate, true, 0, ""},
      {"truncate alone, existing", ModeTruncate, true, 1003, "old"},
      {"truncate and read, existing", ModeTruncate | ModeRead, true, 1003, "old"},
  };
  for (const OpenRow& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = box.path("a.txt");
    DeleteFileA(path.c_str());
    if (row.existsBefore) box.makeFile("a.txt", "old");
    {
      FileImplWin impl;
      if (row.code == 0) {
        ASSERT_NO_THROW(impl.open(path.c_str(), row.mode));
        EXPECT_TRUE(impl.isOpen());
      } else {
        auto error = fileErrorOf([&] { impl.open(path.c_str(), row.mode); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->getCode(), row.code);
        EXPECT_FALSE(impl.isOpen());
      }
      EXPECT_EQ(impl.name(), path);
    }
    if (row.contentAfter == nullptr)
      EXPECT_FALSE(box.exists("a.txt"));
    else
      EXPECT_EQ(contentOf(path), row.contentAfter);
  }
}

struct AccessRow {
  const char* what;
  unsigned mode;
  bool canRead;
  bool canWrite;
};

TEST_F(FileImplWinTest, ModeGivesReadAndWriteAccess) {
  using namespace vsk;
  const AccessRow rows[] = {
      {"read", ModeRead, true, false},
      {"shared read", ModeSharedRead, true, false},
      {"write", ModeWrite, false, true},
      {"shared write", ModeSharedWrite, false, true},
      {"read and write", ModeRead | ModeWrite, true, true},
      {"create only", ModeCreate, false, false},
  };
  box.makeFile("a.txt", "abc");
  for (const AccessRow& row : rows) {
    SCOPED_TRACE(row.what);
    FileImplWin impl;
    impl.open(box.path("a.txt").c_str(), row.mode);
    char buffer[3] = {};
    if (row.canRead) {
      EXPECT_EQ(impl.read(buffer, 3), 3u);
    } else {
      auto error = fileErrorOf([&] { impl.read(buffer, 3); });
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->getCode(), 1013);
    }
    impl.seek(0);
    if (row.canWrite) {
      EXPECT_NO_THROW(impl.write("abc", 3));
    } else {
      auto error = fileErrorOf([&] { impl.write("abc", 3); });
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->getCode(), 1013);
    }
    EXPECT_EQ(impl.size(), 3);  // the attributes are readable whatever the mode
  }
}

struct SharingRow {
  const char* what;
  unsigned first;
  unsigned second;
  bool secondOpens;
};

TEST_F(FileImplWinTest, ModeDecidesWhatOtherOpenersMayDo) {
  using namespace vsk;
  const SharingRow rows[] = {
      {"exclusive, then read", ModeRead, ModeRead, false},
      {"exclusive, then shared read", ModeRead, ModeSharedRead, false},
      {"shared read, then shared read", ModeSharedRead, ModeSharedRead, true},
      {"shared read, then shared write", ModeSharedRead, ModeSharedWrite, false},
      {"shared write, then shared write", ModeSharedWrite, ModeSharedWrite, true},
      {"shared write, then shared read", ModeSharedWrite, ModeSharedRead | ModeSharedWrite, true},
      {"shared write, then exclusive", ModeSharedWrite, ModeRead, false},
  };
  box.makeFile("a.txt", "abc");
  for (const SharingRow& row : rows) {
    SCOPED_TRACE(row.what);
    FileImplWin first;
    first.open(box.path("a.txt").c_str(), row.first);
    FileImplWin second;
    if (row.secondOpens) {
      EXPECT_NO_THROW(second.open(box.path("a.txt").c_str(), row.second));
    } else {
      auto error = fileErrorOf([&] { second.open(box.path("a.txt").c_str(), row.second); });
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->getCode(), 1022);
      EXPECT_EQ(error->getSystemError(), unsigned{ERROR_SHARING_VIOLATION});
    }
  }
}

TEST_F(FileImplWinTest, MadeFileTakesHiddenAndSystemAttributes) {
  FileImplWin impl;
  impl.open(box.path("h.txt").c_str(), vsk::ModeWrite | vsk::ModeHidden | vsk::ModeSystem);
  DWORD attributes = GetFileAttributesA(box.path("h.txt").c_str());
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u) << attributes;
  EXPECT_NE(attributes & FILE_ATTRIBUTE_SYSTEM, 0u) << attributes;
}

TEST_F(FileImplWinTest, UnknownErrorTakesTheOperationsDefault) {
  // '<' is not allowed in a name; the system calls that an invalid name, which the table lacks.
  const std::string bad = box.path("bad<name.txt");
  FileImplWin opener;
  auto opening = fileErrorOf([&] { opener.open(bad.c_str(), vsk::ModeRead); });
  ASSERT_TRUE(opening.has_value());
  EXPECT_EQ(opening->getCode(), 1003);
  EXPECT_EQ(opening->getSystemError(), unsigned{ERROR_INVALID_NAME});

  FileImplWin creator;
  auto creating = fileErrorOf([&] { creator.create(bad.c_str(), vsk::ModeWrite); });
  ASSERT_TRUE(creating.has_value());
  EXPECT_EQ(creating->getCode(), 1004);
  EXPECT_EQ(creating->getSystemError(), unsigned{ERROR_INVALID_NAME});
}

TEST_F(FileImplWinTest, CreateMakesOrEmptiesTheFile) {
  box.makeFile("full.txt", "content");
  for (const char* name : {"full.txt", "new.txt"}) {
    SCOPED_TRACE(name);
    FileImplWin impl;
    impl.create(box.path(name).c_str(), vsk::ModeWrite);
    EXPECT_TRUE(impl.isOpen());
    EXPECT_EQ(impl.size(), 0);
    impl.write("x", 1);
  }
  EXPECT_EQ(contentOf(box.path("full.txt")), "x");

  FileImplWin impl;
  auto error =
      fileErrorOf([&] { impl.create(box.path("no-folder\\a.txt").c_str(), vsk::ModeWrite); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->getCode(), 1002);
  EXPECT_EQ(error->getSystemError(), unsigned{ERROR_PATH_NOT_FOUND});
}

TEST_F(FileImplWinTest, CreateWithoutANameKeepsTheNameOfTheLastOpen) {
  FileImplWin impl;
  EXPECT_THROW(impl.open(box.path("later.txt").c_str(), vsk::ModeRead), FileException);
  impl.create(nullptr, vsk::ModeWrite);
  EXPECT_TRUE(impl.isOpen());
  EXPECT_EQ(impl.name(), box.path("later.txt"));
  EXPECT_TRUE(box.exists("later.txt"));
}

TEST_F(FileImplWinTest, ReadWriteSeekAndTruncate) {
  FileImplWin impl;
  impl.open(box.path("a.txt").c_str(), vsk::ModeRead | vsk::ModeWrite);
  impl.write("hello world", 11);
  EXPECT_EQ(impl.position(), 11u);
  EXPECT_EQ(impl.size(), 11);
  EXPECT_EQ(impl.length(), 11);

  EXPECT_EQ(impl.seek(6), 6u);
  char buffer[16] = {};
  EXPECT_EQ(impl.read(buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), "world");
  EXPECT_EQ(impl.read(buffer, sizeof buffer), 0u);  // at the end

  auto error = fileErrorOf([&] { impl.seek(-1); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->getCode(), 1009);
  EXPECT_EQ(impl.position(), 11u);  // a failed seek leaves the position

  EXPECT_EQ(impl.seekToEnd(), 11u);
  impl.seek(5);
  EXPECT_TRUE(impl.truncate());
  EXPECT_NO_THROW(impl.flush());
  EXPECT_EQ(impl.size(), 5);
}

TEST_F(FileImplWinTest, OperationsOnAnImplementationNeverOpenedRaise) {
  FileImplWin impl;
  EXPECT_FALSE(impl.isOpen());
  char buffer[1];
  const std::pair<const char*, std::function<void()>> rows[] = {
      {"read", [&] { impl.read(buffer, 1); }},
      {"write", [&] { impl.write("x", 1); }},
      {"size", [&] { impl.size(); }},
      {"flush", [&] { impl.flush(); }},
  };
  for (const auto& [what, action] : rows) {
    SCOPED_TRACE(what);
    auto error = fileErrorOf(action);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->getSystemError(), unsigned{ERROR_INVALID_HANDLE});
  }
  EXPECT_EQ(impl.position(), 0xFFFFFFFFu);
  EXPECT_FALSE(impl.truncate());
}

constexpr std::uint64_t unixEpochFileTime = 116444736000000000ULL;
constexpr std::uint64_t secondsToYear2000 = 946684800ULL;

std::uint64_t countOf(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

FILETIME fileTimeOf(std::uint64_t count) {
  return FILETIME{static_cast<DWORD>(count), static_cast<DWORD>(count >> 32)};
}

std::uint64_t fileTimeOfStamp(std::uint64_t stamp) {
  return (stamp + secondsToYear2000) * 10000000ULL + unixEpochFileTime;
}

TEST_F(FileImplWinTest, TimesAreSetAndReadAsSecondsSince2000) {
  const std::string path = box.path("times.txt");
  const vsk::TimeStamp created = 100000000;  // 2003-03-03 09:46:40 UTC
  const vsk::TimeStamp accessed = 200000000;
  const vsk::TimeStamp written = 300000000;
  {
    FileImplWin impl;
    impl.open(path.c_str(), vsk::ModeWrite);
    impl.setTimes(created, accessed, written);
    vsk::TimeStamp times[3] = {};
    impl.getTimes(times[0], times[1], times[2]);
    // The creation time is set but not compared: under Wine the Unix file system keeps no
    // creation time that can be set, and the write time is reported in its place.
    EXPECT_EQ(times[1], accessed);
    EXPECT_EQ(times[2], written);
  }
  // What the system keeps, read past the implementation.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(countOf(data.ftLastAccessTime), fileTimeOfStamp(accessed));
  EXPECT_EQ(countOf(data.ftLastWriteTime), fileTimeOfStamp(written));
}

TEST_F(FileImplWinTest, FileTimesBecomeWholeSecondsOrOutOfRange) {
  const struct {
    const char* what;
    std::uint64_t fileTime;
    vsk::TimeStamp stamp;
  } rows[] = {
      {"2000-01-01 00:00:00", fileTimeOfStamp(0), 0},
      {"fraction of a second cut off", fileTimeOfStamp(300000000) + 9999999, 300000000},
      {"one second before 2000", fileTimeOfStamp(0) - 10000000, 0xFFFFFFFEu},
  };
  const std::string path = box.path("times.txt");
  box.makeFile("times.txt");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    {
      vsk::FileHandle raw(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
      const FILETIME time = fileTimeOf(row.fileTime);
      ASSERT_TRUE(SetFileTime(raw.get(), nullptr, &time, &time));
    }
    FileImplWin impl;
    impl.open(path.c_str(), vsk::ModeRead);
    vsk::TimeStamp created = 0;
    vsk::TimeStamp accessed = 0;
    vsk::TimeStamp written = 0;
    impl.getTimes(created, accessed, written);
    EXPECT_EQ(accessed, row.stamp);
    EXPECT_EQ(written, row.stamp);
  }
}

}  // namespace
