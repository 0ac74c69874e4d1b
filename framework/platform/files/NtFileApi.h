// The native file calls of NTDLL that the delete walks a path with: an open relative to a folder's
// handle, one folder entry read as the folder lists it, the kind of volume a handle is on, and the
// disposition that deletes. KERNEL32 has none of them in this form, and the program imports no
// NTDLL entry, so they are looked up at run time (SystemLibrary.h).
#pragma once

#include "framework/platform/core/SystemLibrary.h"
#include "framework/platform/core/SystemResult.h"
#include "framework/platform/core/Win.h"

#include <winternl.h>

#include <cstdint>

namespace vsk::nt {

// FILE_ID_BOTH_DIR_INFORMATION (class 37 of NtQueryDirectoryFile), as the Windows driver kit
// declares it; the SDK's headers do not have it everywhere.
struct FileIdBothDirInformation {
  ULONG nextEntryOffset;
  ULONG fileIndex;
  LARGE_INTEGER creationTime;
  LARGE_INTEGER lastAccessTime;
  LARGE_INTEGER lastWriteTime;
  LARGE_INTEGER changeTime;
  LARGE_INTEGER endOfFile;
  LARGE_INTEGER allocationSize;
  ULONG fileAttributes;
  ULONG fileNameLength;
  // The reparse tag when fileAttributes has FILE_ATTRIBUTE_REPARSE_POINT, else the EA size.
  ULONG eaSize;
  CCHAR shortNameLength;
  WCHAR shortName[12];
  LARGE_INTEGER fileId;
  WCHAR fileName[1];
};
inline constexpr int FileIdBothDirectoryInformationClass = 37;
// FILE_ID_EXTD_DIR_INFORMATION (class 60), with the 128-bit file id: Windows 8 and later, not
// every file system. The SDK declares it (FILE_ID_EXTD_DIR_INFO) only for newer targets.
struct FileIdExtdDirInformation {
  ULONG nextEntryOffset;
  ULONG fileIndex;
  LARGE_INTEGER creationTime;
  LARGE_INTEGER lastAccessTime;
  LARGE_INTEGER lastWriteTime;
  LARGE_INTEGER changeTime;
  LARGE_INTEGER endOfFile;
  LARGE_INTEGER allocationSize;
  ULONG fileAttributes;
  ULONG fileNameLength;
  ULONG eaSize;
  ULONG reparsePointTag;
  unsigned char fileId[16];  // FILE_ID_128
  WCHAR fileName[1];
};
inline constexpr int FileIdExtdDirectoryInformationClass = 60;

// FILE_ID_INFO of GetFileInformationByHandleEx (its class FileIdInfo, 18): Windows 8 and later.
struct FileIdInformation {
  ULONGLONG volumeSerialNumber;
  unsigned char fileId[16];  // FILE_ID_128
};
inline constexpr int FileIdInfoClass = 18;
// FILE_INTERNAL_INFORMATION of NtQueryInformationFile: the 64-bit file id alone.
inline constexpr int FileInternalInformationClass = 6;

// FILE_FS_DEVICE_INFORMATION (class 4 of NtQueryVolumeInformationFile).
struct FileFsDeviceInformation {
  ULONG deviceType;
  ULONG characteristics;
};
inline constexpr int FileFsDeviceInformationClass = 4;
inline constexpr ULONG DiskDevice = 0x00000007;            // FILE_DEVICE_DISK
inline constexpr ULONG DiskFileSystemDevice = 0x00000008;  // FILE_DEVICE_DISK_FILE_SYSTEM
// The characteristics of a volume whose security this machine does not keep (wdm.h).
inline constexpr ULONG RemovableMediaCharacteristic = 0x00000001;
inline constexpr ULONG FloppyDisketteCharacteristic = 0x00000004;
inline constexpr ULONG RemoteDeviceCharacteristic = 0x00000010;
inline constexpr ULONG VirtualVolumeCharacteristic = 0x00000040;
inline constexpr ULONG PortableDeviceCharacteristic = 0x00004000;

// FILE_DISPOSITION_INFORMATION (a BOOLEAN) and FILE_DISPOSITION_INFORMATION_EX (flags) of
// NtSetInformationFile.
inline constexpr int FileDispositionInformationClass = 13;
inline constexpr int FileDispositionInformationExClass = 64;
inline constexpr ULONG DispositionDeleteFlag = 0x00000001;
inline constexpr ULONG DispositionPosixSemanticsFlag = 0x00000002;

// The values of ntifs.h that the walk passes.
inline constexpr ULONG FileOpenDisposition = 1;  // FILE_OPEN
inline constexpr ULONG DirectoryFileOption = 0x00000001;
inline constexpr ULONG SynchronousIoNonAlertOption = 0x00000020;
inline constexpr ULONG CompleteIfOplockedOption = 0x00000100;
inline constexpr ULONG OpenForBackupIntentOption = 0x00004000;
inline constexpr ULONG OpenReparsePointOption = 0x00200000;
inline constexpr LONG NoSuchFileStatus = static_cast<LONG>(0xC000000F);
inline constexpr LONG NoMoreFilesStatus = static_cast<LONG>(0x80000006);
// A success status: the open is done and holds a handle, while another program's oplock is
// being broken; what that program does with the file meanwhile is its own.
inline constexpr LONG OplockBreakInProgressStatus = 0x00000108;
inline constexpr LONG NotImplementedStatus = static_cast<LONG>(0xC0000002);
inline constexpr LONG InvalidInfoClassStatus = static_cast<LONG>(0xC0000003);
inline constexpr LONG InvalidParameterStatus = static_cast<LONG>(0xC000000D);
inline constexpr LONG AccessDeniedStatus = static_cast<LONG>(0xC0000022);
inline constexpr LONG NotSupportedStatus = static_cast<LONG>(0xC00000BB);
// A call that CancelSynchronousIo stopped before it was done.
inline constexpr LONG CancelledStatus = static_cast<LONG>(0xC0000120);

// ERROR_OPLOCK_BREAK_IN_PROGRESS, which not every SDK's winerror.h has: what an open that met an
// oplock break reports here, counted as a file in use.
inline constexpr SystemError OplockBreakInProgressError = 742;

// A call that the system or the file system does not have in that form (an information class that
// an older system or another file system lacks), as against one that it refused for the file.
bool isUnknownRequest(LONG status);

struct FileApi {
  using CreateFileFn = LONG(NTAPI*)(HANDLE*, ACCESS_MASK, OBJECT_ATTRIBUTES*, IO_STATUS_BLOCK*,
                                    LARGE_INTEGER*, ULONG, ULONG, ULONG, ULONG, void*, ULONG);
  using QueryDirectoryFileFn = LONG(NTAPI*)(HANDLE, HANDLE, void*, void*, IO_STATUS_BLOCK*, void*,
                                            ULONG, int, BOOLEAN, UNICODE_STRING*, BOOLEAN);
  using QueryInformationFileFn = LONG(NTAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG, int);
  using QueryVolumeInformationFileFn = LONG(NTAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG, int);
  using SetInformationFileFn = LONG(NTAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG, int);
  using StatusToErrorFn = ULONG(NTAPI*)(LONG);

  SystemLibrary ntdll{L"ntdll.dll"};
  CreateFileFn createFile = ntdll.entry("NtCreateFile");
  QueryDirectoryFileFn queryDirectoryFile = ntdll.entry("NtQueryDirectoryFile");
  QueryInformationFileFn queryInformationFile = ntdll.entry("NtQueryInformationFile");
  QueryVolumeInformationFileFn queryVolumeInformationFile =
      ntdll.entry("NtQueryVolumeInformationFile");
  SetInformationFileFn setInformationFile = ntdll.entry("NtSetInformationFile");
  StatusToErrorFn statusToError = ntdll.entry("RtlNtStatusToDosError");

  bool usable() const {
    return createFile != nullptr && queryDirectoryFile != nullptr &&
           queryInformationFile != nullptr && queryVolumeInformationFile != nullptr &&
           setInformationFile != nullptr && statusToError != nullptr;
  }
};

// Looked up once; a table without every entry is not usable.
const FileApi& fileApi();

// The NtCreateFile and the NtSetInformationFile that the walk calls: the table's, or one a test put
// in its place, to read back what each open asks for (Wine ignores the impersonation level and
// has no oplocks) or to answer as a system that Wine is not would answer. Each returns the one it
// replaced.
FileApi::CreateFileFn replaceCreateFileForTesting(FileApi::CreateFileFn with);
FileApi::CreateFileFn createFileFunction();
FileApi::SetInformationFileFn replaceSetInformationFileForTesting(
    FileApi::SetInformationFileFn with);
FileApi::SetInformationFileFn setInformationFileFunction();

// The CancelSynchronousIo that stops a disposition that waits too long (BoundedCall.h): KERNEL32's,
// or a test's stand-in that reaches a stand-in disposition (Wine has no oplocks, so nothing of its
// own ever waits to be cancelled). Returns the one it replaced.
using CancelSynchronousIoFn = BOOL(WINAPI*)(HANDLE thread);
CancelSynchronousIoFn replaceCancelSynchronousIoForTesting(CancelSynchronousIoFn with);
CancelSynchronousIoFn cancelSynchronousIoFunction();

// The system error of an NTSTATUS, as the Win32 calls would report it.
SystemError errorOf(LONG status);

}  // namespace vsk::nt
