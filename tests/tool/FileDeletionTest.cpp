// The delete's retries in-process, with the pause replaced: the number and spacing of the
// attempts without waiting for them, and what a pause lets happen in between.

#include "tool/FileDeletion.h"

#include "framework/platform/core/Clock.h"
#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/files/DeleteWalk.h"
#include "framework/platform/files/NtFileApi.h"
#include "framework/platform/files/SystemWalk.h"
#include "tests/support/HeldDisposition.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScopedReplacement.h"
#include "tests/support/UnixLink.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using testing_support::ScopedReplacement;

// The pauses asked for; at each one, what the test lets happen meanwhile.
std::vector<std::uint32_t> pauses;
std::function<void(std::size_t)> duringPause;

void recordPause(std::uint32_t milliseconds) {
  pauses.push_back(milliseconds);
  if (duringPause) duringPause(pauses.size());
}

class FileDeletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pauses.clear();
    duringPause = nullptr;
  }
  void TearDown() override { duringPause = nullptr; }
  // Held open without sharing, as a program that still uses the file holds it.
  vsk::FileHandle hold(const std::string& relative) const {
    return vsk::FileHandle(CreateFileA(sandbox.path(relative).c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  static std::vector<std::uint32_t> pausesOf(std::size_t count) {
    return std::vector<std::uint32_t>(count, PauseBetweenAttemptsMs);
  }

  ScopedReplacement<vsk::PauseFunction> pause{vsk::replacePauseForTesting, recordPause};
  testing_support::Sandbox sandbox{testing_support::binaryPath("sandbox-deletion")};
};

TEST_F(FileDeletionTest, AttemptsAndPausesUntilTheFileComesFreeOrTheAttemptsRunOut) {
  struct Row {
    const char* what;
    bool held;
    std::size_t releaseAt;  // the pause during which the file comes free; 0: never
    DeletionEnd end;
    std::size_t pauses;
  };
  const Row rows[] = {
      {"free at once: no pause", false, 0, DeletionEnd::Deleted, 0},
      {"free during the second pause: the third attempt", true, 2, DeletionEnd::Deleted, 2},
      {"free during the fifth pause: the sixth and last attempt", true, 5, DeletionEnd::Deleted, 5},
      {"free only during the sixth pause: too late, no seventh attempt", true, 6,
       DeletionEnd::LeftInUse, 6},
      {"never free: six attempts, a pause after each", true, 0, DeletionEnd::LeftInUse, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    pauses.clear();
    sandbox.makeFile("a.txt");
    vsk::FileHandle file = row.held ? hold("a.txt") : vsk::FileHandle();
    ASSERT_EQ(file.valid(), row.held);
    duringPause = [&](std::size_t pause) {
      if (pause == row.releaseAt) file.reset();
    };

    EXPECT_EQ(deleteWithRetries(sandbox.path("a.txt")), row.end);
    EXPECT_EQ(pauses, pausesOf(row.pauses));
    EXPECT_EQ(sandbox.exists("a.txt"), row.end != DeletionEnd::Deleted);
    duringPause = nullptr;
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
      {"read-only: six attempts, and it stays", "readonly.txt", DeletionEnd::LeftInUse, 6},
      {"missing", "missing.txt", DeletionEnd::NoSuchFile, 0},
      {"a file on the way", "readonly.txt\\x.txt", DeletionEnd::NoSuchFile, 0},
      {"a folder", "folder", DeletionEnd::Refused, 0},
  };
  sandbox.makeFile("readonly.txt");
  ASSERT_TRUE(SetFileAttributesA(sandbox.path("readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  sandbox.makeFolder("folder");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    pauses.clear();
    EXPECT_EQ(deleteWithRetries(sandbox.path(row.name)), row.end);
    EXPECT_EQ(pauses, pausesOf(row.pauses));
  }
  EXPECT_TRUE(sandbox.exists("readonly.txt"));
  EXPECT_TRUE(sandbox.exists("folder"));
  SetFileAttributesA(sandbox.path("readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The installer's log is held open; during the first pause the folder it is in gives way to a
// link to a folder that holds a file of the same name. The next try reaches that file by the
// same name, must leave it, and ends the tries.
TEST_F(FileDeletionTest, AFolderSwappedForALinkDuringAPauseEndsTheTriesAndKeepsBothFiles) {
  if (!testing_support::runningUnderWine()) GTEST_SKIP() << "lays a Unix link";
  sandbox.makeFile("work\\logs\\TvServer.log", "held");
  sandbox.makeFile("other\\TvServer.log", "other");
  vsk::FileHandle held = hold("work\\logs\\TvServer.log");
  ASSERT_TRUE(held.valid());
  bool swapped = false;
  duringPause = [&](std::size_t pause) {
    if (pause != 1) return;
    swapped =
        MoveFileA(sandbox.path("work\\logs").c_str(), sandbox.path("work\\logs-old").c_str()) &&
        testing_support::makeUnixLink(sandbox.path("work\\logs"), sandbox.path("other"));
  };

  const DeletionEnd end = deleteWithRetries(sandbox.path("work\\logs\\TvServer.log"));
  ASSERT_TRUE(swapped);
  EXPECT_EQ(end, DeletionEnd::Refused);
  EXPECT_EQ(pauses, pausesOf(1));
  EXPECT_EQ(testing_support::contentOf(sandbox.path("other\\TvServer.log")), "other");
  held.reset();
  EXPECT_TRUE(sandbox.exists("work\\logs-old\\TvServer.log"));
  testing_support::removeUnixLink(sandbox.path("work\\logs"));
}

// A root whose folders fail to open with the error of the row, standing in for a folder that the
// caller may not cross, a network gone, or a folder held by another program: Wine grants every
// access here (the tests run as the Unix owner) and has no oplocks, so none of these can be laid
// out for real.
vsk::SystemError openError = ERROR_ACCESS_DENIED;

class FailingOpen final : public vsk::WalkObject {
 public:
  vsk::SystemResult<vsk::WalkEntry> entry(std::wstring_view) override {
    return {{vsk::FileId::of64(6), FILE_ATTRIBUTE_DIRECTORY, 0}, vsk::NoSystemError};
  }
  vsk::SystemResult<std::unique_ptr<vsk::WalkObject>> open(std::wstring_view,
                                                           vsk::WalkAccess) override {
    return {nullptr, openError};
  }
  vsk::SystemResult<vsk::WalkIdentity> identity() override {
    return {{true, vsk::FileId::of64(5), FILE_ATTRIBUTE_DIRECTORY, 0}, vsk::NoSystemError};
  }
  vsk::SystemResult<bool> onLocalFixedVolume() override { return {true, vsk::NoSystemError}; }
  vsk::SystemResult<bool> changeableOnlyByAdministration(vsk::WalkChange) override {
    return {false, vsk::NoSystemError};
  }
  vsk::SystemResult<vsk::LinkTarget> linkTarget() override {
    return {{}, ERROR_NOT_A_REPARSE_POINT};
  }
  vsk::SystemError markForDeletion() override { return ERROR_ACCESS_DENIED; }
};

class FailingFiles final : public vsk::WalkFileSystem {
 public:
  vsk::SystemResult<std::unique_ptr<vsk::WalkObject>> openRoot(const std::wstring&) override {
    return {std::make_unique<FailingOpen>(), vsk::NoSystemError};
  }
};

TEST_F(FileDeletionTest, AFolderThatCannotBeReadEndsTheFirstTryAtOnceButOneInUseIsTried) {
  FailingFiles files;
  struct Row {
    const char* what;
    vsk::SystemError error;
    DeletionEnd end;
    std::size_t pauses;
  };
  const Row rows[] = {
      {"access denied on the folder", ERROR_ACCESS_DENIED, DeletionEnd::NoSuchFile, 0},
      {"the network gone", ERROR_NETNAME_DELETED, DeletionEnd::NoSuchFile, 0},
      {"a sharing violation", ERROR_SHARING_VIOLATION, DeletionEnd::LeftInUse, 6},
      {"an oplock being broken", vsk::nt::OplockBreakInProgressError, DeletionEnd::LeftInUse, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    pauses.clear();
    openError = row.error;
    EXPECT_EQ(deleteWithRetries("C:\\locked\\a.txt", files), row.end);
    EXPECT_EQ(pauses, pausesOf(row.pauses));
  }
  // After a try that met the file, a folder that cannot be read is tried like a file in use.
  pauses.clear();
  openError = ERROR_SHARING_VIOLATION;
  duringPause = [](std::size_t) { openError = ERROR_ACCESS_DENIED; };
  EXPECT_EQ(deleteWithRetries("C:\\locked\\a.txt", files), DeletionEnd::LeftInUse);
  EXPECT_EQ(pauses, pausesOf(6));
}

// The installer's log, on which another program holds an oplock: each try's open of it reports
// the break in progress instead of waiting for it (Wine has no oplocks, so the system's open is
// answered here as Windows answers it, over a real handle of the file). The handle is closed at
// once, the tries go on, and the run ends after its six pauses, with the file left.
std::vector<HANDLE> oplockedHandles;

LONG NTAPI oplockedCreate(HANDLE* handle, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes,
                          IO_STATUS_BLOCK* status, LARGE_INTEGER* allocation, ULONG fileAttributes,
                          ULONG sharing, ULONG disposition, ULONG options, void* ea,
                          ULONG eaLength) {
  const LONG result =
      vsk::nt::fileApi().createFile(handle, access, attributes, status, allocation, fileAttributes,
                                    sharing, disposition, options, ea, eaLength);
  const std::wstring_view name(attributes->ObjectName->Buffer,
                               attributes->ObjectName->Length / sizeof(wchar_t));
  if (result < 0 || name != L"TvServer.log") return result;
  // Windows breaks an oplock only for an open that asks it not to wait; one that would wait is a
  // fault here.
  if ((options & FILE_COMPLETE_IF_OPLOCKED) == 0) return result;
  oplockedHandles.push_back(*handle);
  return vsk::nt::OplockBreakInProgressStatus;
}

TEST_F(FileDeletionTest, AFileWhoseOplockIsBeingBrokenIsTriedLikeOneInUseAndNeverWaitedFor) {
  sandbox.makeFile("logs\\TvServer.log");
  oplockedHandles.clear();
  bool closedEachTime = true;
  duringPause = [&](std::size_t) {
    // The try's handle is closed before the pause: a handle left open would keep the break
    // from ending.
    DWORD flags = 0;
    closedEachTime = closedEachTime && !oplockedHandles.empty() &&
                     !GetHandleInformation(oplockedHandles.back(), &flags);
  };
  {
    ScopedReplacement create(vsk::nt::replaceCreateFileForTesting, &oplockedCreate);
    EXPECT_EQ(deleteWithRetries(sandbox.path("logs\\TvServer.log")), DeletionEnd::LeftInUse);
  }
  EXPECT_EQ(oplockedHandles.size(), std::size_t{DeleteAttempts});
  EXPECT_TRUE(closedEachTime);
  EXPECT_EQ(pauses, pausesOf(6));
  EXPECT_TRUE(sandbox.exists("logs\\TvServer.log"));
  // Once the holder is gone, the same delete goes through.
  pauses.clear();
  EXPECT_EQ(deleteWithRetries(sandbox.path("logs\\TvServer.log")), DeletionEnd::Deleted);
}

// The installer's log, which another program holds open with every sharing mode and a
// Read-Handle lease: each try's open succeeds without a break, and its disposition would wait
// for that program to acknowledge the break of the lease, on Windows without a limit. Each try
// gives up after its bound and counts the file as in use, so the run ends after its six tries and
// pauses with the file left. Wine has no oplocks and cannot show the wait: a stand-in holds the
// disposition back until the try cancels it (HeldDisposition.h).
TEST_F(FileDeletionTest, AFileWhoseDeleteWaitsForAnotherProgramIsTriedSixTimesEachWithinItsBound) {
  sandbox.makeFile("logs\\TvServer.log");
  std::vector<ULONGLONG> tries;  // how long each try took, up to its pause
  ULONGLONG start = GetTickCount64();
  duringPause = [&](std::size_t) {
    tries.push_back(GetTickCount64() - start);
    start = GetTickCount64();
  };
  {
    testing_support::HeldDisposition held;
    EXPECT_EQ(deleteWithRetries(sandbox.path("logs\\TvServer.log")), DeletionEnd::LeftInUse);
    EXPECT_EQ(testing_support::HeldDisposition::held(), DeleteAttempts);
  }
  EXPECT_EQ(pauses, pausesOf(6));
  ASSERT_EQ(tries.size(), std::size_t{DeleteAttempts});
  // Far from the stand-in's own end, which a try that waited for it would reach.
  for (ULONGLONG took : tries) EXPECT_LT(took, vsk::DispositionWaitMs + 1000);
  EXPECT_TRUE(sandbox.exists("logs\\TvServer.log"));
}

}  // namespace
