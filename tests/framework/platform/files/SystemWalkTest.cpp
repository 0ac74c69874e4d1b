// The walk's system side over real files, with the system's answers replaced where Wine does not
// give those Windows gives: a folder whose listing is refused (Wine checks no access), a file
// system without POSIX deletes, and volumes on shares or removable media.

#include "framework/platform/files/SystemWalk.h"

#include "framework/platform/files/ExactDelete.h"
#include "framework/platform/files/NtFileApi.h"
#include "tests/support/HeldDisposition.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScopedReplacement.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>
#include <winioctl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::ScopedReplacement;

std::wstring nameOf(const OBJECT_ATTRIBUTES* attributes) {
  return std::wstring(attributes->ObjectName->Buffer,
                      attributes->ObjectName->Length / sizeof(wchar_t));
}

// The folder "hidden" may be crossed but not listed, as for a standard user a folder may be that
// grants him the traverse right alone.
std::vector<ACCESS_MASK> hiddenOpens;

LONG NTAPI unlistableCreate(HANDLE* handle, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes,
                            IO_STATUS_BLOCK* status, LARGE_INTEGER* allocation,
                            ULONG fileAttributes, ULONG sharing, ULONG disposition, ULONG options,
                            void* ea, ULONG eaLength) {
  if (nameOf(attributes) == L"hidden") {
    hiddenOpens.push_back(access);
    if ((access & FILE_LIST_DIRECTORY) != 0) return vsk::nt::AccessDeniedStatus;
  }
  return vsk::nt::fileApi().createFile(handle, access, attributes, status, allocation,
                                       fileAttributes, sharing, disposition, options, ea, eaLength);
}

TEST(SystemWalkTest, AFolderWhoseListingIsRefusedIsCrossedOnItsOwnHandle) {
  testing_support::Sandbox sandbox(testing_support::binaryPath("sandbox-system-walk-unlisted"));
  sandbox.makeFile("hidden\\x.txt");
  hiddenOpens.clear();
  {
    ScopedReplacement create(vsk::nt::replaceCreateFileForTesting, &unlistableCreate);
    EXPECT_EQ(vsk::deleteExactly(sandbox.path("hidden\\x.txt"), vsk::DeleteKind::File).outcome,
              vsk::DeleteOutcome::Deleted);
  }
  EXPECT_FALSE(sandbox.exists("hidden\\x.txt"));
  // Asked with the listing first, then for crossing alone.
  ASSERT_EQ(hiddenOpens.size(), 2u);
  EXPECT_NE(hiddenOpens[0] & FILE_LIST_DIRECTORY, 0u);
  EXPECT_EQ(hiddenOpens[1] & FILE_LIST_DIRECTORY, 0u);
  EXPECT_NE(hiddenOpens[1] & FILE_TRAVERSE, 0u);
}

// The disposition classes asked for, and what the stand-in answers the POSIX one with.
std::vector<int> dispositionClasses;
LONG posixAnswer = 0;

LONG NTAPI answeringSetInformation(HANDLE handle, IO_STATUS_BLOCK* status, void* information,
                                   ULONG length, int informationClass) {
  dispositionClasses.push_back(informationClass);
  if (informationClass == vsk::nt::FileDispositionInformationExClass) {
    EXPECT_EQ(length, sizeof(ULONG));
    EXPECT_EQ(*static_cast<const ULONG*>(information),
              vsk::nt::DispositionDeleteFlag | vsk::nt::DispositionPosixSemanticsFlag);
    if (posixAnswer != 0) return posixAnswer;
  }
  return vsk::nt::fileApi().setInformationFile(handle, status, information, length,
                                               informationClass);
}

// POSIX semantics take the name at once (Windows 10 1709 on, NTFS); a system or file system that
// does not know them refuses the class or its flags, and the classic disposition is asked then.
// A refusal for the file itself (read-only, an image mapped) stays one. Wine takes the call as
// any Windows 10 would, so the refusals are the stand-in's.
TEST(SystemWalkTest, ThePosixDeleteComesFirstAndTheClassicOneWhereItIsUnknown) {
  testing_support::Sandbox sandbox(testing_support::binaryPath("sandbox-system-walk-posix"));
  constexpr int Posix = vsk::nt::FileDispositionInformationExClass;
  constexpr int Classic = vsk::nt::FileDispositionInformationClass;
  struct Row {
    const char* what;
    LONG answer;  // 0: the system's own
    std::vector<int> classes;
    vsk::DeleteOutcome outcome;
  };
  const Row rows[] = {
      {"an unknown class (before Windows 10 1709)",
       vsk::nt::InvalidInfoClassStatus,
       {Posix, Classic},
       vsk::DeleteOutcome::Deleted},
      {"unknown flags",
       vsk::nt::InvalidParameterStatus,
       {Posix, Classic},
       vsk::DeleteOutcome::Deleted},
      {"a file system without POSIX deletes",
       vsk::nt::NotSupportedStatus,
       {Posix, Classic},
       vsk::DeleteOutcome::Deleted},
      {"a file that may not be deleted now",
       static_cast<LONG>(0xC0000121) /* CANNOT_DELETE */,
       {Posix},
       vsk::DeleteOutcome::Failed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    sandbox.makeFile("x.txt");
    dispositionClasses.clear();
    posixAnswer = row.answer;
    {
      ScopedReplacement set(vsk::nt::replaceSetInformationFileForTesting, &answeringSetInformation);
      EXPECT_EQ(vsk::deleteExactly(sandbox.path("x.txt"), vsk::DeleteKind::File).outcome,
                row.outcome);
    }
    EXPECT_EQ(dispositionClasses, row.classes);
    EXPECT_EQ(sandbox.exists("x.txt"), row.outcome != vsk::DeleteOutcome::Deleted);
  }
}

// Another program holds a Read-Handle lease on the file with every sharing mode: the walk's open
// breaks nothing, and the disposition that deletes breaks the lease and, on Windows, waits until
// that program acknowledges it, without a limit. The walk waits DispositionWaitMs, then cancels
// the call, and the file counts as in use for this try; a call that went through as the cancel
// came is a delete all the same. Wine has no oplocks and cannot show the wait: the disposition is
// held back by a stand-in until the walk's cancel reaches it (HeldDisposition.h).
TEST(SystemWalkTest, ADispositionHeldBackByAnotherProgramIsCancelledAtItsBound) {
  testing_support::Sandbox sandbox(testing_support::binaryPath("sandbox-system-walk-held"));
  using Behaviour = testing_support::HeldDisposition::Behaviour;
  struct Row {
    const char* what;
    Behaviour behaviour;
    vsk::DeleteOutcome outcome;
  };
  const Row rows[] = {
      {"held until cancelled: in use for this try", {}, vsk::DeleteOutcome::Failed},
      {"acknowledged just as the cancel came: deleted", {0, true}, vsk::DeleteOutcome::Deleted},
      {"the call reaches its wait only after the bound: the cancel is asked again until it "
       "reaches it",
       {vsk::DispositionWaitMs + 100, false},
       vsk::DeleteOutcome::Failed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    sandbox.makeFile("held.txt");
    const ULONGLONG start = GetTickCount64();
    vsk::DeleteResult result;
    {
      testing_support::HeldDisposition held(row.behaviour);
      result = vsk::deleteExactly(sandbox.path("held.txt"), vsk::DeleteKind::File);
      // A cancelled POSIX disposition is no unknown request: the classic one is not asked after
      // it, which would wait again. (One that went through is Wine's, which refuses the POSIX
      // one, and then the classic one is held too.)
      if (row.outcome == vsk::DeleteOutcome::Failed) {
        EXPECT_EQ(testing_support::HeldDisposition::held(), 1);
      }
      EXPECT_GE(testing_support::HeldDisposition::cancels(),
                testing_support::HeldDisposition::held());
    }
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_EQ(result.outcome, row.outcome);
    EXPECT_EQ(sandbox.exists("held.txt"), row.outcome != vsk::DeleteOutcome::Deleted);
    // Within the bound and the late start, and far from the stand-in's own end.
    EXPECT_LT(took, vsk::DispositionWaitMs + row.behaviour.startDelayMs + 1000);
  }
}

// What a link's checks read, over a real folder and file: the volume's kind, and the owner and
// permissions of the link and of the folder it stands in, the folder's through a handle opened for
// it (the walk's own handle of a folder may not read its security). Wine owns every file by its
// own user, so no owner here is the administration's, and its drives are local disks.
TEST(SystemWalkTest, ALinksChecksReadTheVolumeAndTheSecurityOfTheLinkAndItsFolder) {
  testing_support::Sandbox sandbox(testing_support::binaryPath("sandbox-system-walk-checks"));
  sandbox.makeFile("folder\\x.txt");
  const std::string& root = sandbox.root();
  std::wstring rootName = L"\\??\\";
  rootName.append(root.begin(), root.end());
  vsk::SystemResult<std::unique_ptr<vsk::WalkObject>> top =
      vsk::systemWalkFileSystem().openRoot(rootName);
  ASSERT_TRUE(top.ok()) << top.error;
  vsk::SystemResult<std::unique_ptr<vsk::WalkObject>> folder =
      top.value->open(L"folder", vsk::WalkAccess::Folder);
  ASSERT_TRUE(folder.ok()) << folder.error;
  vsk::SystemResult<std::unique_ptr<vsk::WalkObject>> file =
      folder.value->open(L"x.txt", vsk::WalkAccess::Link);
  ASSERT_TRUE(file.ok()) << file.error;

  const vsk::SystemResult<bool> local = file.value->onLocalFixedVolume();
  EXPECT_TRUE(local.ok()) << local.error;
  EXPECT_TRUE(local.value);
  for (auto [object, what] : {std::pair{file.value.get(), vsk::WalkChange::Link},
                              std::pair{folder.value.get(), vsk::WalkChange::FolderEntries}}) {
    const vsk::SystemResult<bool> trusted = object->changeableOnlyByAdministration(what);
    EXPECT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_FALSE(trusted.value);
  }
  // The folder's handle still lists: the one for its security was another.
  EXPECT_TRUE(folder.value->entry(L"x.txt").ok());
}

// Owners and permissions count only where this machine wrote them. FILE_FS_DEVICE_INFORMATION as
// a share, a USB stick or a CD gives it; Wine reports its own drives as local disk file systems.
TEST(SystemWalkTest, OnlyALocalFixedDiskKeepsItsSecurityHere) {
  struct Row {
    const char* what;
    std::uint32_t deviceType;
    std::uint32_t characteristics;
    bool here;
  };
  const Row rows[] = {
      {"a local disk", FILE_DEVICE_DISK, 0, true},
      {"a local disk opened securely", FILE_DEVICE_DISK, 0x00000100 /* SECURE_OPEN */, true},
      {"a disk file system, mounted (as Wine's drives say)", FILE_DEVICE_DISK_FILE_SYSTEM,
       0x00000020 /* IS_MOUNTED */, true},
      {"a share of a disk file system", FILE_DEVICE_DISK_FILE_SYSTEM, 0x00000030, false},
      {"a share on a disk", FILE_DEVICE_DISK, 0x00000010 /* REMOTE */, false},
      {"a redirector's volume", FILE_DEVICE_NETWORK_FILE_SYSTEM, 0, false},
      {"removable media", FILE_DEVICE_DISK, 0x00000001 /* REMOVABLE */, false},
      {"a floppy", FILE_DEVICE_DISK, 0x00000005, false},
      {"a virtual volume", FILE_DEVICE_DISK, 0x00000040, false},
      {"a portable device", FILE_DEVICE_DISK, 0x00004000, false},
      {"a CD", FILE_DEVICE_CD_ROM, 0x00000001, false},
      {"a virtual disk device", FILE_DEVICE_VIRTUAL_DISK, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vsk::keepsItsSecurityHere(row.deviceType, row.characteristics), row.here);
  }
}

}  // namespace
