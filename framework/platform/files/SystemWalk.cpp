#include "framework/platform/files/SystemWalk.h"

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/files/AdministrationOwner.h"
#include "framework/platform/files/BoundedCall.h"
#include "framework/platform/files/DeleteWalk.h"
#include "framework/platform/files/NtFileApi.h"
#include "framework/platform/files/ReparseData.h"

#include <aclapi.h>
#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace vsk {

namespace {

// Every sharing mode, so that no other holder is refused while the walk holds a folder or the
// object; a holder that denies deleting makes the delete's open fail with a sharing violation.
constexpr ULONG ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A folder that may be crossed but not listed is opened again without FILE_LIST_DIRECTORY.
constexpr ACCESS_MASK CrossFolderAccess = FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
// A folder opened again to read its owner and permissions.
constexpr ACCESS_MASK PermissionsAccess = READ_CONTROL | SYNCHRONIZE;

ACCESS_MASK accessFor(WalkAccess access) {
  switch (access) {
    case WalkAccess::Folder:
      return FILE_LIST_DIRECTORY | CrossFolderAccess;
    case WalkAccess::Link:
      return FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE;
    case WalkAccess::Delete:
      break;
  }
  return DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
}

// The reparse point itself, never its target; backup intent as DeleteFileW and RemoveDirectoryW
// ask for it, so that a caller with the backup and restore privileges reaches what they allow;
// and no wait for an oplock break, which lasts as long as its holder takes to acknowledge it
// ("Acknowledging Oplock Breaks"): the open returns at once, with the break in progress.
constexpr ULONG WalkOptions = nt::OpenReparsePointOption | nt::SynchronousIoNonAlertOption |
                              nt::OpenForBackupIntentOption | nt::CompleteIfOplockedOption;

// A component longer than a UNICODE_STRING holds names nothing.
bool fitsCountedString(std::wstring_view name) {
  return name.size() * sizeof(wchar_t) <= std::numeric_limits<USHORT>::max();
}

UNICODE_STRING countedString(std::wstring_view name) {
  UNICODE_STRING text;
  text.Buffer = const_cast<wchar_t*>(name.data());
  text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  text.MaximumLength = text.Length;
  return text;
}

SystemResult<FileHandle> openNative(HANDLE folder, std::wstring_view name, ACCESS_MASK access,
                                    ULONG options) {
  const nt::FileApi& api = nt::fileApi();
  if (!api.usable()) return {FileHandle(), CallNotAvailable};
  if (!fitsCountedString(name)) return {FileHandle(), ERROR_FILENAME_EXCED_RANGE};
  UNICODE_STRING objectName = countedString(name);
  // The lowest impersonation level: should the name lead to a pipe after all, its server learns
  // who asked and can act as no one.
  SECURITY_QUALITY_OF_SERVICE quality{};
  quality.Length = sizeof quality;
  quality.ImpersonationLevel = SecurityIdentification;
  quality.ContextTrackingMode = SECURITY_STATIC_TRACKING;
  quality.EffectiveOnly = TRUE;
  OBJECT_ATTRIBUTES attributes{};
  attributes.Length = sizeof attributes;
  attributes.RootDirectory = folder;
  attributes.ObjectName = &objectName;
  attributes.Attributes = OBJ_CASE_INSENSITIVE;
  attributes.SecurityQualityOfService = &quality;
  IO_STATUS_BLOCK status{};
  HANDLE handle = nullptr;
  // Every open here carries FILE_COMPLETE_IF_OPLOCKED (WalkOptions): where it would have to wait
  // for another program's oplock or lease to be broken, it returns at once with the break in
  // progress, also when another open started that break before this one
  // ("FSCTL_OPLOCK_BREAK_NOTIFY": such a handle is opened with FILE_COMPLETE_IF_OPLOCKED), and the
  // try counts as in use below.
  static_assert((WalkOptions & nt::CompleteIfOplockedOption) != 0);
  const LONG result =
      nt::createFileFunction()(&handle, access, &attributes, &status, nullptr, 0, ShareAll,
                               nt::FileOpenDisposition, WalkOptions | options, nullptr, 0);
  if (result < 0) return {FileHandle(), nt::errorOf(result)};
  FileHandle opened(handle);
  // Another program's oplock is being broken: the file is in use for this try, and the handle,
  // which would keep the break from ending, is closed at once.
  if (result == nt::OplockBreakInProgressStatus)
    return {FileHandle(), nt::OplockBreakInProgressError};
  return {std::move(opened), NoSystemError};
}

struct OpenedForWalk {
  FileHandle handle;
  bool listable = true;
};

SystemResult<OpenedForWalk> openForWalk(HANDLE folder, std::wstring_view name, WalkAccess access) {
  const ULONG options = access == WalkAccess::Folder ? nt::DirectoryFileOption : 0;
  SystemResult<FileHandle> opened = openNative(folder, name, accessFor(access), options);
  if (access == WalkAccess::Folder && opened.error == ERROR_ACCESS_DENIED) {
    // A folder that may be crossed but not listed; every user may cross folders (the traverse
    // check is skipped for everyone by default), so only the listing was refused.
    opened = openNative(folder, name, CrossFolderAccess, options);
    if (opened.ok()) return {{std::move(opened.value), false}, NoSystemError};
  }
  if (!opened.ok()) return {{}, opened.error};
  return {{std::move(opened.value), true}, NoSystemError};
}

// The security of an object, on a handle that may read it: the owner must be the administration's,
// since an owner may always change the permissions, and no one else may be granted rights.
SystemResult<bool> onlyAdministrationOn(HANDLE handle, std::uint32_t rights) {
  PSID owner = nullptr;
  PACL access = nullptr;  // stays nullptr for a descriptor without a list: open to everyone
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD error = GetSecurityInfo(handle, SE_FILE_OBJECT,
                                      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                      &owner, nullptr, &access, nullptr, &descriptor);
  if (error != ERROR_SUCCESS) return {false, error};
  const LocalMemory held(descriptor);  // owner and access point into it
  return {isAdministrationOwner(owner) && onlyAdministrationMay(access, rights), NoSystemError};
}

// One NtSetInformationFile of a disposition, as the worker of BoundedCall.h makes it.
struct DispositionCall {
  nt::FileApi::SetInformationFileFn setInformation;
  HANDLE handle;
  void* information;
  ULONG length;
  int informationClass;
};

LONG setDisposition(void* context) {
  const auto& call = *static_cast<const DispositionCall*>(context);
  IO_STATUS_BLOCK status{};
  return call.setInformation(call.handle, &status, call.information, call.length,
                             call.informationClass);
}

// Setting the disposition breaks another program's Read-Handle lease or handle caching on the
// object, which the open did not break (every sharing mode granted, no sharing violation), and
// the call then waits until that program acknowledges the break, without a limit ("Checking the
// Oplock State of an IRP_MJ_SET_INFORMATION operation", "Breaking Oplocks"); FILE_COMPLETE_IF_
// OPLOCKED is for opens alone. So the call waits DispositionWaitMs at most and is then cancelled:
// it ends with STATUS_CANCELLED, nothing deleted, and the object counts as in use for this try.
// A call that ended before the cancel reached it keeps its own status.
LONG setDispositionWithinBound(nt::FileApi::SetInformationFileFn setInformation, HANDLE handle,
                               void* information, ULONG length, int informationClass) {
  DispositionCall call{setInformation, handle, information, length, informationClass};
  return callWithinBound(setDisposition, &call, DispositionWaitMs);
}

FileId idOf(const unsigned char (&id)[16]) {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::memcpy(&low, id, sizeof low);
  std::memcpy(&high, id + sizeof low, sizeof high);
  return FileId::of128(low, high);
}

// What the walk learns of a volume as it goes, shared by the objects opened from one root: it lies
// below that root, or starts a walk of its own.
struct VolumeFacts {
  // Whether its listings give 128-bit file ids; unknown until the first listing. The objects'
  // own ids are read in the same width, so that both sides of a comparison agree.
  std::optional<bool> wideIds;
  // Whether it takes the POSIX disposition; asked once.
  bool posixDeletes = true;
};

class SystemWalkObject final : public WalkObject {
 public:
  SystemWalkObject(FileHandle handle, bool listable, std::shared_ptr<VolumeFacts> volume)
      : handle(std::move(handle)), listable(listable), volume(std::move(volume)) {}

  SystemResult<WalkEntry> entry(std::wstring_view name) override {
    const nt::FileApi& api = nt::fileApi();
    if (!api.usable()) return {{}, CallNotAvailable};
    if (!listable) return {{}, ERROR_ACCESS_DENIED};
    if (!fitsCountedString(name)) return {{}, ERROR_FILENAME_EXCED_RANGE};
    // A folder's listing keeps the mask of its first query (Windows and Wine alike, seen here),
    // so each handle is listed once, for its one entry; a query of a class that the file system
    // does not know is refused before that, and the same mask is asked again in the older class.
    if (listed) return {{}, ERROR_INVALID_FUNCTION};
    listed = true;
    // Room for the longest name any file system gives, so the entry is never cut (an entry that
    // did not fit would come back as STATUS_BUFFER_OVERFLOW, a failure here, and the name would
    // count as unreadable); not cleared, since only what the system writes is read.
    constexpr std::size_t Fixed =
        std::max(sizeof(nt::FileIdExtdDirInformation), sizeof(nt::FileIdBothDirInformation));
    constexpr std::size_t Units =
        (Fixed + LongestPathUnits * sizeof(wchar_t)) / sizeof(std::uint64_t) + 1;
    const auto buffer = std::make_unique_for_overwrite<std::uint64_t[]>(Units);
    UNICODE_STRING mask = countedString(name);
    auto query = [&](int infoClass) {
      IO_STATUS_BLOCK status{};
      return api.queryDirectoryFile(handle.get(), nullptr, nullptr, nullptr, &status, buffer.get(),
                                    static_cast<ULONG>(Units * sizeof(std::uint64_t)), infoClass,
                                    TRUE, &mask, TRUE);
    };
    LONG result = nt::NotSupportedStatus;
    if (volume->wideIds.value_or(true)) result = query(nt::FileIdExtdDirectoryInformationClass);
    if (nt::isUnknownRequest(result)) {
      // 64-bit ids only (older systems, FAT, Wine), on this whole volume.
      volume->wideIds = false;
      result = query(nt::FileIdBothDirectoryInformationClass);
    } else if (result >= 0) {
      volume->wideIds = true;
    }
    if (result == nt::NoSuchFileStatus || result == nt::NoMoreFilesStatus)
      return {{}, ERROR_FILE_NOT_FOUND};
    if (result < 0) return {{}, nt::errorOf(result)};
    WalkEntry found;
    if (*volume->wideIds) {
      const auto* info = reinterpret_cast<const nt::FileIdExtdDirInformation*>(buffer.get());
      found.fileId = idOf(info->fileId);
      found.attributes = info->fileAttributes;
      if ((found.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        found.reparseTag = info->reparsePointTag;
    } else {
      const auto* info = reinterpret_cast<const nt::FileIdBothDirInformation*>(buffer.get());
      found.fileId = FileId::of64(static_cast<std::uint64_t>(info->fileId.QuadPart));
      found.attributes = info->fileAttributes;
      if ((found.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) found.reparseTag = info->eaSize;
    }
    return {found, NoSystemError};
  }

  SystemResult<std::unique_ptr<WalkObject>> open(std::wstring_view name,
                                                 WalkAccess access) override {
    SystemResult<OpenedForWalk> opened = openForWalk(handle.get(), name, access);
    if (!opened.ok()) return {nullptr, opened.error};
    return {std::make_unique<SystemWalkObject>(std::move(opened.value.handle),
                                               opened.value.listable, volume),
            NoSystemError};
  }

  SystemResult<WalkIdentity> identity() override {
    WalkIdentity reached;
    // A console, a pipe or a serial port is no file, whatever its name.
    reached.onDisk = GetFileType(handle.get()) == FILE_TYPE_DISK;
    if (!reached.onDisk) return {reached, NoSystemError};
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag))
      return {reached, lastFailure()};
    reached.attributes = tag.FileAttributes;
    if ((reached.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
      reached.reparseTag = tag.ReparseTag;
    // The id in the width of the volume's listings: 128 bits where they give them (Windows 8 on,
    // NTFS and ReFS). An object whose folder was not listed (the root, or one below a folder that
    // may not be listed) is compared with no listing, only with itself opened again. The 64-bit
    // id costs one call everywhere; the 128-bit one costs Wine a trip to its mount manager.
    if (volume->wideIds.value_or(false)) {
      nt::FileIdInformation id{};
      if (!GetFileInformationByHandleEx(handle.get(),
                                        static_cast<FILE_INFO_BY_HANDLE_CLASS>(nt::FileIdInfoClass),
                                        &id, sizeof id))
        return {reached, lastFailure()};
      reached.fileId = idOf(id.fileId);
      return {reached, NoSystemError};
    }
    const nt::FileApi& api = nt::fileApi();
    if (!api.usable()) return {reached, CallNotAvailable};
    LARGE_INTEGER index{};  // FILE_INTERNAL_INFORMATION
    IO_STATUS_BLOCK status{};
    const LONG result = api.queryInformationFile(handle.get(), &status, &index, sizeof index,
                                                 nt::FileInternalInformationClass);
    if (result < 0) return {reached, nt::errorOf(result)};
    reached.fileId = FileId::of64(static_cast<std::uint64_t>(index.QuadPart));
    return {reached, NoSystemError};
  }

  SystemResult<bool> onLocalFixedVolume() override {
    const nt::FileApi& api = nt::fileApi();
    if (!api.usable()) return {false, CallNotAvailable};
    nt::FileFsDeviceInformation device{};
    IO_STATUS_BLOCK status{};
    const LONG result = api.queryVolumeInformationFile(
        handle.get(), &status, &device, sizeof device, nt::FileFsDeviceInformationClass);
    if (result < 0) return {false, nt::errorOf(result)};
    return {keepsItsSecurityHere(device.deviceType, device.characteristics), NoSystemError};
  }

  SystemResult<bool> changeableOnlyByAdministration(WalkChange what) override {
    if (what == WalkChange::Link) return onlyAdministrationOn(handle.get(), LinkChangeRights);
    // The folder's handle may not read its security: the folder again, through it.
    SystemResult<FileHandle> again = openNative(handle.get(), L"", PermissionsAccess, 0);
    if (!again.ok()) return {false, again.error};
    return onlyAdministrationOn(again.value.get(), FolderEntryChangeRights);
  }

  SystemResult<LinkTarget> linkTarget() override {
    std::vector<std::uint64_t> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE / sizeof(std::uint64_t));
    DWORD size = 0;
    if (!DeviceIoControl(handle.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                         static_cast<DWORD>(buffer.size() * sizeof(std::uint64_t)), &size, nullptr))
      return {{}, lastFailure()};
    std::optional<LinkTarget> target = linkTargetOf(buffer.data(), size);
    if (!target) return {{}, ERROR_INVALID_REPARSE_DATA};
    return {std::move(*target), NoSystemError};
  }

  SystemError markForDeletion() override {
    // POSIX semantics take the name away when this handle closes, even while another program
    // holds the file open with delete sharing (Windows 10 1709 on, NTFS); the classic disposition
    // leaves the name until every handle has closed, and the holder may still cancel it. A
    // read-only file is refused by either, as the classic delete always refused it.
    const nt::FileApi::SetInformationFileFn setInformation = nt::setInformationFileFunction();
    LONG result = nt::NotSupportedStatus;
    if (volume->posixDeletes) {
      ULONG flags = nt::DispositionDeleteFlag | nt::DispositionPosixSemanticsFlag;
      result = setDispositionWithinBound(setInformation, handle.get(), &flags, sizeof flags,
                                         nt::FileDispositionInformationExClass);
    }
    // A cancelled call is none of these: the classic disposition would only wait again.
    if (nt::isUnknownRequest(result)) {
      // An older system, or a file system without POSIX deletes (FAT, some network ones, Wine):
      // the classic disposition, for this volume's other deletes too.
      volume->posixDeletes = false;
      BOOLEAN deleteFile = TRUE;
      result = setDispositionWithinBound(setInformation, handle.get(), &deleteFile,
                                         sizeof deleteFile, nt::FileDispositionInformationClass);
    }
    return result < 0 ? nt::errorOf(result) : NoSystemError;
  }

 private:
  FileHandle handle;
  bool listable;
  std::shared_ptr<VolumeFacts> volume;
  bool listed = false;
};

class SystemFileSystem final : public WalkFileSystem {
 public:
  SystemResult<std::unique_ptr<WalkObject>> openRoot(const std::wstring& rootName) override {
    SystemResult<OpenedForWalk> opened = openForWalk(nullptr, rootName, WalkAccess::Folder);
    if (!opened.ok()) return {nullptr, opened.error};
    return {
        std::make_unique<SystemWalkObject>(std::move(opened.value.handle), opened.value.listable,
                                           std::make_shared<VolumeFacts>()),
        NoSystemError};
  }
};

}  // namespace

WalkFileSystem& systemWalkFileSystem() {
  static SystemFileSystem files;
  return files;
}

bool keepsItsSecurityHere(std::uint32_t deviceType, std::uint32_t characteristics) {
  constexpr std::uint32_t Foreign =
      nt::RemovableMediaCharacteristic | nt::FloppyDisketteCharacteristic |
      nt::RemoteDeviceCharacteristic | nt::VirtualVolumeCharacteristic |
      nt::PortableDeviceCharacteristic;
  // A disk file system's handle gives the volume's type or, as Wine's do, the file system's own.
  return (deviceType == nt::DiskDevice || deviceType == nt::DiskFileSystemDevice) &&
         (characteristics & Foreign) == 0;
}

}  // namespace vsk
