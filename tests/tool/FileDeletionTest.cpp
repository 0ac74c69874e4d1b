// The delete's retries in-process, with the pause replaced: the number and spacing of the
// attempts without waiting for them. (The end-to-end tests wait for real.)

#include "tool/FileDeletion.h"

#include "framework/platform/Clock.h"
#include "framework/platform/Handles.h"
#include "framework/platform/Win.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The pauses asked for; at the pause numbered releaseAt (from 1) the file comes free.
std::vector<std::uint32_t> pauses;
std::size_t releaseAt = 0;
vsk::FileHandle* holder = nullptr;

void recordPause(std::uint32_t milliseconds) {
  pauses.push_back(milliseconds);
  if (pauses.size() == releaseAt && holder != nullptr) holder->reset();
}

class FileDeletionTest : public ::testing::Test {
 protected:
  void SetUp() override { pauseBefore = vsk::replacePause(recordPause); }
  void TearDown() override {
    vsk::replacePause(pauseBefore);
    holder = nullptr;
  }
  // Held open without sharing, as a program that still uses the file holds it.
  vsk::FileHandle hold() const {
    return vsk::FileHandle(CreateFileA(sandbox.path("a.txt").c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  }

  testing_support::Sandbox sandbox{testing_support::binaryPath("sandbox-deletion")};
  vsk::PauseFunction pauseBefore = nullptr;
};

TEST_F(FileDeletionTest, AttemptsAndPausesUntilTheFileComesFreeOrTheAttemptsRunOut) {
  struct Row {
    const char* what;
    bool held;
    std::size_t releaseAt;  // 0: never
    DeletionEnd end;
    std::size_t pauses;
  };
  const Row rows[] = {
      {"free at once: no pause", false, 0, DeletionEnd::Deleted, 0},
      {"free after the second pause: the third attempt", true, 2, DeletionEnd::Deleted, 2},
      {"free after the fifth pause: the sixth and last attempt", true, 5, DeletionEnd::Deleted, 5},
      {"never free: six attempts, a pause between each two, none after the last", true, 0,
       DeletionEnd::LeftInUse, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    pauses.clear();
    sandbox.makeFile("a.txt");
    vsk::FileHandle file = row.held ? hold() : vsk::FileHandle();
    ASSERT_EQ(file.valid(), row.held);
    holder = &file;
    releaseAt = row.releaseAt;

    EXPECT_EQ(deleteWithRetries(sandbox.path("a.txt")), row.end);
    EXPECT_EQ(pauses, std::vector<std::uint32_t>(row.pauses, PauseBetweenAttemptsMs));
    EXPECT_EQ(sandbox.exists("a.txt"), row.end != DeletionEnd::Deleted);
    file.reset();
    holder = nullptr;
  }
}

// What ends the tries early, and what is tried like a file in use.
TEST_F(FileDeletionTest, AReadOnlyFileIsTriedLikeOneInUseAndWhatIsNoFileEndsAtOnce) {
  struct Row {
    const char* what;
    const char* name;
    DeletionEnd end;
    std::size_t pauses;
  };
  const Row rows[] = {
      {"read-only: six attempts, and it stays", "readonly.txt", DeletionEnd::LeftInUse, 5},
      {"missing", "missing.txt", DeletionEnd::NoSuchFile, 0},
      {"a folder", "folder", DeletionEnd::Refused, 0},
  };
  sandbox.makeFile("readonly.txt");
  ASSERT_TRUE(SetFileAttributesA(sandbox.path("readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  sandbox.makeFolder("folder");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    pauses.clear();
    EXPECT_EQ(deleteWithRetries(sandbox.path(row.name)), row.end);
    EXPECT_EQ(pauses, std::vector<std::uint32_t>(row.pauses, 1000));
  }
  EXPECT_TRUE(sandbox.exists("readonly.txt"));
  EXPECT_TRUE(sandbox.exists("folder"));
  SetFileAttributesA(sandbox.path("readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
