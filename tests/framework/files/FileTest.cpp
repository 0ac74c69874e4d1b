#include "framework/files/File.h"

#include "framework/errors/Exception.h"
#include "framework/files/FileImpl.h"
#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "tests/support/FileErrors.h"
#include "tests/support/FileLocker.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::contentOf;
using testing_support::fileErrorOf;
using testing_support::Sandbox;
using vsk::File;
using vsk::FileException;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Makes a folder the current directory for one test, so that relative names land in it.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& folder) : previous(folder.size() + MAX_PATH, '\0') {
    previous.resize(GetCurrentDirectoryA(static_cast<DWORD>(previous.size()), previous.data()));
    SetCurrentDirectoryA(folder.c_str());
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;
  ~CurrentDirectory() { SetCurrentDirectoryA(previous.c_str()); }

 private:
  std::string previous;
};

// A handle of the test's own that shares nothing, standing for another opener.
vsk::FileHandle holdExclusively(const std::string& path) {
  return vsk::FileHandle(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

class FileTest : public ::testing::Test {
 protected:
  Sandbox box{"C:\\tvsweep-tests\\file"};
};

struct OpenFailureRow {
  const char* what;
  const char* relative;  // in the sandbox
  unsigned mode;
  std::int64_t code;
  unsigned systemError;  // 0: raised before the system was asked
};

TEST_F(FileTest, OpenFailuresCarryTheMessageTheSystemErrorAndTheName) {
  box.makeFile("present.txt", "content");
  box.makeFolder("folder");
  // Locked, so that asking the system would give a sharing violation instead.
  vsk::FileHandle lock = holdExclusively(box.path("present.txt"));
  ASSERT_TRUE(lock.valid());
  const OpenFailureRow rows[] = {
      {"missing file read", "missing.txt", vsk::ModeRead, 1001, ERROR_FILE_NOT_FOUND},
      {"missing file truncated", "missing.txt", vsk::ModeWrite | vsk::ModeTruncate, 1001,
       ERROR_FILE_NOT_FOUND},
      {"missing folder", "no-folder\\a.txt", vsk::ModeWrite, 1002, ERROR_PATH_NOT_FOUND},
      {"existing required, folder given", "folder", vsk::ModeExisting | vsk::ModeRead, 1001, 0},
      {"existing required, missing", "missing.txt", vsk::ModeExisting | vsk::ModeWrite, 1001, 0},
      {"new required, file exists", "present.txt", vsk::ModeNew | vsk::ModeWrite, 1029, 0},
      {"truncate without write", "present.txt", vsk::ModeTruncate | vsk::ModeRead, 1003,
       ERROR_INVALID_PARAMETER},
  };
  for (const OpenFailureRow& row : rows) {
    SCOPED_TRACE(row.what);
    File file(box.path(row.relative));
    auto error = fileErrorOf([&] { file.open(row.mode); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->getCode(), row.code);
    EXPECT_EQ(error->getSystemError(), row.systemError);
    EXPECT_EQ(error->getFileName(), box.path(row.relative));
    // A failed open leaves an implementation that is not open, and close keeps it.
    ASSERT_NE(file.implementation(), nullptr);
    EXPECT_FALSE(file.implementation()->isOpen());
    file.close();
    EXPECT_NE(file.implementation(), nullptr);
  }
  EXPECT_FALSE(box.exists("missing.txt"));
  EXPECT_FALSE(box.exists("no-folder"));
  lock.reset();
  EXPECT_EQ(contentOf(box.path("present.txt")), "content");
}

TEST_F(FileTest, SystemFailureNamesTheFullPathOfARelativeName) {
  CurrentDirectory here(box.root());
  File file(vsk::FileName("missing.txt"));
  auto error = fileErrorOf([&] { file.open(vsk::ModeRead); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->getCode(), 1001);
  EXPECT_EQ(error->getSystemError(), unsigned{ERROR_FILE_NOT_FOUND});
  EXPECT_EQ(error->getFileName(), box.path("missing.txt"));
  // Messages show the name relative to the current directory again.
  EXPECT_TRUE(contains(error->what(), "file missing.txt not found")) << error->what();
}

TEST_F(FileTest, EmptyNameCannotBeOpenedAndHasNoName) {
  File file(vsk::FileName(""));
  auto opening = fileErrorOf([&] { file.open(vsk::ModeRead); });
  ASSERT_TRUE(opening.has_value());
  EXPECT_EQ(opening->getCode(), 1003);
  EXPECT_TRUE(opening->getFileName().empty());
  EXPECT_TRUE(contains(opening->what(), "file <none> cannot be opened")) << opening->what();

  auto naming = fileErrorOf([&] { file.name(); });
  ASSERT_TRUE(naming.has_value());
  EXPECT_EQ(naming->getCode(), 1016);
  EXPECT_TRUE(contains(naming->what(), "bad file/folder: <none>")) << naming->what();

  file.setName("x.txt");
  EXPECT_EQ(file.name(), "x.txt");
  file.setName(nullptr);
  EXPECT_THROW(file.name(), FileException);
}

TEST_F(FileTest, FileLockedByAnotherProcessRaisesLocked) {
  box.makeFile("held.txt", "held");
  testing_support::FileLocker locker;
  ASSERT_TRUE(locker.lock(box.path("held.txt"), 0));
  File file(box.path("held.txt"));
  auto error = fileErrorOf([&] { file.open(vsk::ModeRead); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->getCode(), 1022);
  EXPECT_EQ(error->getSystemError(), unsigned{ERROR_SHARING_VIOLATION});
  EXPECT_TRUE(contains(error->what(), "is locked")) << error->what();
  EXPECT_EQ(file.flush(), 1022);
  EXPECT_FALSE(file.remove());
  EXPECT_EQ(file.removeWithOutcome(), vsk::DeleteOutcome::Failed);

  locker.release();
  EXPECT_NO_THROW(file.open(vsk::ModeRead));
}

TEST_F(FileTest, FileLockedForAWhileCanBeRemovedOnceReleased) {
  testing_support::FileLocker locker;
  // The locker makes a missing file itself.
  ASSERT_TRUE(locker.lock(box.path("brief.txt"), 1500));
  File file(box.path("brief.txt"));
  EXPECT_FALSE(file.remove());
  ASSERT_TRUE(locker.waitForRelease(10000));
  EXPECT_TRUE(file.remove());
  EXPECT_FALSE(box.exists("brief.txt"));
}

TEST_F(FileTest, WriteMakesTheFileAndAppendStartsAtTheEnd) {
  {
    File file(box.path("log.txt"));
    file.open(vsk::ModeWrite);
    file.write("abc", 3);
  }  // the destructor closes the file
  EXPECT_EQ(contentOf(box.path("log.txt")), "abc");

  File file(box.path("log.txt"));
  file.open(vsk::ModeWrite | vsk::ModeAppend);
  vsk::FileImpl& impl = *file.implementation();
  EXPECT_EQ(impl.position(), 3u);
  EXPECT_EQ(impl.position(), impl.size());
  file.write("de", 2);
  file.rewind();
  EXPECT_EQ(impl.position(), 0u);
  file.seekToEnd();
  EXPECT_EQ(impl.position(), 5u);
  file.close();
  EXPECT_EQ(file.implementation(), nullptr);
  EXPECT_EQ(contentOf(box.path("log.txt")), "abcde");
}

TEST_F(FileTest, FailedWriteNamesTheFileAsTheCallerGaveIt) {
  box.makeFile("read-only-access.txt", "x");
  CurrentDirectory here(box.root());
  File file(vsk::FileName("read-only-access.txt"));
  file.open(vsk::ModeRead);
  auto error = fileErrorOf([&] { file.write("y", 1); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->getCode(), 1013);  // access denied: the handle has no write access
  EXPECT_EQ(error->getFileName(), "read-only-access.txt");
}

TEST_F(FileTest, PositioningAndWritingBeforeAnyOpenRaiseCannotBeOpened) {
  const std::pair<const char*, std::function<void(File&)>> rows[] = {
      {"write", [](File& file) { file.write("x", 1); }},
      {"rewind", [](File& file) { file.rewind(); }},
      {"seekToEnd", [](File& file) { file.seekToEnd(); }},
  };
  for (const auto& [what, action] : rows) {
    SCOPED_TRACE(what);
    File file(box.path("never-opened.txt"));
    file.close();  // nothing to close: does nothing
    EXPECT_EQ(file.implementation(), nullptr);
    auto error = fileErrorOf([&] { action(file); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->getCode(), 1003);
    EXPECT_EQ(error->getFileName(), box.path("never-opened.txt"));
  }
  EXPECT_FALSE(box.exists("never-opened.txt"));
}

TEST_F(FileTest, FlushReportsInsteadOfRaising) {
  File missing(box.path("missing.txt"));
  EXPECT_EQ(missing.flush(), 1001);
  EXPECT_FALSE(box.exists("missing.txt"));
  // The failure leaves the File as it was: never opened, so a write still says so.
  EXPECT_EQ(missing.implementation(), nullptr);
  auto error = fileErrorOf([&] { missing.write("x", 1); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->getCode(), 1003);

  // A closed file is opened for the flush and closed again.
  box.makeFile("data.txt", "data");
  File closed(box.path("data.txt"));
  EXPECT_EQ(closed.flush(), 0);
  EXPECT_EQ(closed.implementation(), nullptr);
  EXPECT_TRUE(holdExclusively(box.path("data.txt")).valid());

  // An open file stays open.
  File open(box.path("data.txt"));
  open.open(vsk::ModeWrite);
  open.write("more", 4);
  EXPECT_EQ(open.flush(), 0);
  ASSERT_NE(open.implementation(), nullptr);
  EXPECT_TRUE(open.implementation()->isOpen());
}

// Records every piece that wipe writes, and what the file holds when wipe rewinds before cutting.
class RecordingFile : public File {
 public:
  using File::File;

  struct Piece {
    const void* buffer;
    std::uint32_t count;
    bool allZero;
  };
  std::vector<Piece> pieces;
  std::string contentBeforeCut;

  void write(const void* buffer, std::uint32_t count) override {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    pieces.push_back({buffer, count, std::all_of(bytes, bytes + count, [](auto b) { return !b; })});
    File::write(buffer, count);
  }

  void rewind() override {
    File::rewind();
    vsk::FileImpl& impl = *implementation();
    contentBeforeCut.assign(static_cast<std::size_t>(impl.size()), '?');
    std::uint32_t got = 0;
    std::size_t offset = 0;
    while (offset < contentBeforeCut.size() &&
           (got = impl.read(contentBeforeCut.data() + offset,
                            static_cast<std::uint32_t>(contentBeforeCut.size() - offset))) > 0)
      offset += got;
    contentBeforeCut.resize(offset);
    File::rewind();
  }
};

TEST_F(FileTest, WipeOverwritesWithOneZeroBlockAndCutsToLengthZero) {
  box.makeFile("secret.bin", std::string(100000, 'S'));
  RecordingFile file(box.path("secret.bin"));
  EXPECT_TRUE(file.wipe());

  ASSERT_EQ(file.pieces.size(), 2u);
  EXPECT_EQ(file.pieces[0].count, vsk::WipeChunkSize);
  EXPECT_EQ(file.pieces[1].count, 100000u - vsk::WipeChunkSize);
  EXPECT_EQ(file.pieces[0].buffer, file.pieces[1].buffer);
  EXPECT_TRUE(file.pieces[0].allZero && file.pieces[1].allZero);
  EXPECT_EQ(file.contentBeforeCut, std::string(100000, '\0'));
  EXPECT_EQ(file.implementation(), nullptr);
  EXPECT_TRUE(box.exists("secret.bin"));
  EXPECT_EQ(contentOf(box.path("secret.bin")), "");
}

TEST_F(FileTest, WipeOfAnEmptyOrMissingFileWritesNothing) {
  box.makeFile("empty.bin", "");
  for (const char* name : {"empty.bin", "missing.bin"}) {
    SCOPED_TRACE(name);
    RecordingFile file(box.path(name));
    EXPECT_TRUE(file.wipe());
    EXPECT_TRUE(file.pieces.empty());
    EXPECT_TRUE(box.exists(name));  // a missing file in an existing folder is made, empty
    EXPECT_EQ(contentOf(box.path(name)), "");
  }
  File inMissingFolder(box.path("no-folder\\a.bin"));
  auto error = fileErrorOf([&] { inMissingFolder.wipe(); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->getCode(), 1002);
}

TEST_F(FileTest, RemoveAnswersWithoutRaising) {
  File missing(box.path("missing.txt"));
  EXPECT_FALSE(missing.remove());
  EXPECT_EQ(missing.removeWithOutcome(), vsk::DeleteOutcome::Missing);

  box.makeFile("doomed.txt");
  File doomed(box.path("doomed.txt"));
  doomed.open(vsk::ModeRead);
  EXPECT_EQ(doomed.removeWithOutcome(), vsk::DeleteOutcome::Failed);  // held by this very object
  EXPECT_FALSE(doomed.remove());
  EXPECT_TRUE(box.exists("doomed.txt"));
  doomed.close();
  EXPECT_TRUE(doomed.remove());
  EXPECT_FALSE(box.exists("doomed.txt"));
}

}  // namespace
