// The delete's walk over the system's files: NtCreateFile relative to each folder's handle.
#include "framework/platform/core/Handles.h"
#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/files/AdministrationOwner.h"
#include "framework/platform/files/DeleteWalk.h"
#include "framework/platform/files/NtFileApi.h"
#include "framework/platform/files/ReparseData.h"

#include <aclapi.h>
#include <winioctl.h>

#include <limits>
#include <memory>
#include <vector>

namespace vsk {

namespace {

// Every sharing mode, so that no other holder is refused while the walk holds a folder or the
// object; a holder that denies deleting makes the delete's open fail with a sharing violation.
constexpr ULONG ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

ACCESS_MASK accessFor(WalkAccess access) {
  switch (access) {
    case WalkAccess::Folder:
      return FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
    case WalkAccess::Link:
      return FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE;
    case WalkAccess::Delete:
      break;
  }
  return DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
}

// The reparse point itself, never its target; backup intent as DeleteFileW and RemoveDirectoryW
// ask for it, so that a caller with the backup and restore privileges reaches what they allow.
ULONG optionsFor(WalkAccess access) {
  ULONG options =
      nt::OpenReparsePointOption | nt::SynchronousIoNonAlertOption | nt::OpenForBackupIntentOption;
  if (access == WalkAccess::Folder) options |= nt::DirectoryFileOption;
  return options;
}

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

SystemResult<FileHandle> openNative(HANDLE folder, std::wstring_view name, WalkAccess access) {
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
  const LONG result =
      nt::createFileFunction()(&handle, accessFor(access), &attributes, &status, nullptr, 0,
                               ShareAll, nt::FileOpenDisposition, optionsFor(access), nullptr, 0);
  if (result < 0) return {FileHandle(), nt::errorOf(result)};
  return {FileHandle(handle), NoSystemError};
}

class SystemWalkObject final : public WalkObject {
 public:
  explicit SystemWalkObject(FileHandle handle) : handle(std::move(handle)) {}

  SystemResult<WalkEntry> entry(std::wstring_view name) override {
    const nt::FileApi& api = nt::fileApi();
    if (!api.usable()) return {{}, CallNotAvailable};
    if (!fitsCountedString(name)) return {{}, ERROR_FILENAME_EXCED_RANGE};
    // A folder's listing keeps the mask of its first query (Windows and Wine alike, seen here),
    // so each handle is listed once, for its one entry.
    if (listed) return {{}, ERROR_INVALID_FUNCTION};
    listed = true;
    // Room for the longest name any file system gives, so the entry is never cut (an entry that
    // did not fit would come back as STATUS_BUFFER_OVERFLOW, a failure here, and the name would
    // count as unreadable); not cleared, since only what the system writes is read.
    constexpr std::size_t Units =
        (sizeof(nt::FileIdBothDirInformation) + LongestPathUnits * sizeof(wchar_t)) /
            sizeof(std::uint64_t) +
        1;
    const auto buffer = std::make_unique_for_overwrite<std::uint64_t[]>(Units);
    UNICODE_STRING mask = countedString(name);
    IO_STATUS_BLOCK status{};
    const LONG result =
        api.queryDirectoryFile(handle.get(), nullptr, nullptr, nullptr, &status, buffer.get(),
                               static_cast<ULONG>(Units * sizeof(std::uint64_t)),
                               nt::FileIdBothDirectoryInformationClass, TRUE, &mask, TRUE);
    if (result == nt::NoSuchFileStatus || result == nt::NoMoreFilesStatus)
      return {{}, ERROR_FILE_NOT_FOUND};
    if (result < 0) return {{}, nt::errorOf(result)};
    const auto* info = reinterpret_cast<const nt::FileIdBothDirInformation*>(buffer.get());
    WalkEntry found;
    found.fileId = static_cast<std::uint64_t>(info->fileId.QuadPart);
    found.attributes = info->fileAttributes;
    if ((found.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) found.reparseTag = info->eaSize;
    return {found, NoSystemError};
  }

  SystemResult<std::unique_ptr<WalkObject>> open(std::wstring_view name,
                                                 WalkAccess access) override {
    SystemResult<FileHandle> opened = openNative(handle.get(), name, access);
    if (!opened.ok()) return {nullptr, opened.error};
    return {std::make_unique<SystemWalkObject>(std::move(opened.value)), NoSystemError};
  }

  SystemResult<WalkIdentity> identity() override {
    WalkIdentity reached;
    // A console, a pipe or a serial port is no file, whatever its name.
    reached.onDisk = GetFileType(handle.get()) == FILE_TYPE_DISK;
    if (!reached.onDisk) return {reached, NoSystemError};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.get(), &info)) return {reached, lastFailure()};
    reached.fileId = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    reached.attributes = info.dwFileAttributes;
    if ((reached.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      FILE_ATTRIBUTE_TAG_INFO tag{};
      if (!GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag))
        return {reached, lastFailure()};
      reached.reparseTag = tag.ReparseTag;
    }
    return {reached, NoSystemError};
  }

  SystemResult<bool> ownedAndWritableOnlyByAdministration() override {
    PSID owner = nullptr;
    PACL access = nullptr;  // stays nullptr for a descriptor without a list: open to everyone
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = GetSecurityInfo(handle.get(), SE_FILE_OBJECT,
                                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                        &owner, nullptr, &access, nullptr, &descriptor);
    if (error != ERROR_SUCCESS) return {false, error};
    const LocalMemory held(descriptor);  // owner and access point into it
    return {isAdministrationOwner(owner) && onlyAdministrationMayRewrite(access), NoSystemError};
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
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(handle.get(), FileDispositionInfo, &disposition,
                                    sizeof disposition))
      return lastFailure();
    return NoSystemError;
  }

 private:
  FileHandle handle;
  bool listed = false;
};

}  // namespace

SystemResult<std::unique_ptr<WalkObject>> openSystemWalkRoot(const std::wstring& rootName) {
  SystemResult<FileHandle> opened = openNative(nullptr, rootName, WalkAccess::Folder);
  if (!opened.ok()) return {nullptr, opened.error};
  return {std::make_unique<SystemWalkObject>(std::move(opened.value)), NoSystemError};
}

}  // namespace vsk
