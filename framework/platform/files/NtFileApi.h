// The native file calls of NTDLL that the delete walks a path with: an open relative to a folder's
// handle, and one folder entry read as the folder lists it. KERNEL32 has neither, and the program
// imports no NTDLL entry, so they are looked up at run time (SystemLibrary.h).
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

// The values of ntifs.h that the walk passes.
inline constexpr ULONG FileOpenDisposition = 1;  // FILE_OPEN
inline constexpr ULONG DirectoryFileOption = 0x00000001;
inline constexpr ULONG SynchronousIoNonAlertOption = 0x00000020;
inline constexpr ULONG OpenForBackupIntentOption = 0x00004000;
inline constexpr ULONG OpenReparsePointOption = 0x00200000;
inline constexpr LONG NoSuchFileStatus = static_cast<LONG>(0xC000000F);
inline constexpr LONG NoMoreFilesStatus = static_cast<LONG>(0x80000006);

struct FileApi {
  using CreateFileFn = LONG(NTAPI*)(HANDLE*, ACCESS_MASK, OBJECT_ATTRIBUTES*, IO_STATUS_BLOCK*,
                                    LARGE_INTEGER*, ULONG, ULONG, ULONG, ULONG, void*, ULONG);
  using QueryDirectoryFileFn = LONG(NTAPI*)(HANDLE, HANDLE, void*, void*, IO_STATUS_BLOCK*, void*,
                                            ULONG, int, BOOLEAN, UNICODE_STRING*, BOOLEAN);
  using StatusToErrorFn = ULONG(NTAPI*)(LONG);

  SystemLibrary ntdll{L"ntdll.dll"};
  CreateFileFn createFile = ntdll.entry("NtCreateFile");
  QueryDirectoryFileFn queryDirectoryFile = ntdll.entry("NtQueryDirectoryFile");
  StatusToErrorFn statusToError = ntdll.entry("RtlNtStatusToDosError");

  bool usable() const {
    return createFile != nullptr && queryDirectoryFile != nullptr && statusToError != nullptr;
  }
};

// Looked up once; a table without every entry is not usable.
const FileApi& fileApi();

// The NtCreateFile that the walk opens with: the table's, or one a test put in its place to read
// back what each open asks for (Wine ignores the impersonation level, so only the request shows
// it). Returns the function replaced; null puts the table's back.
FileApi::CreateFileFn replaceCreateFile(FileApi::CreateFileFn create);
FileApi::CreateFileFn createFileFunction();

// The system error of an NTSTATUS, as the Win32 calls would report it.
SystemError errorOf(LONG status);

}  // namespace vsk::nt
