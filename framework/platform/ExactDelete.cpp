#include "framework/platform/ExactDelete.h"

#include "framework/platform/FileSystem.h"
#include "framework/platform/Handles.h"
#include "framework/platform/PathPrefixes.h"
#include "framework/platform/SizedCall.h"
#include "framework/platform/Win.h"

#include <optional>
#include <vector>

namespace vsk {

namespace {

bool isDriveRoot(std::wstring_view text) {
  return text.size() >= 3 && text[1] == L':' && text[2] == L'\\' &&
         ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
}

// The path without its namespace prefix, so that "\\?\C:\x" reads "C:\x" and "\\?\UNC\s\h\x"
// reads "\\s\h\x", the forms GetFullPathNameW gives for usual names.
std::wstring withoutNamespace(std::wstring_view path) {
  if (path.starts_with(ExtendedUncPrefix))
    return L"\\\\" + std::wstring(path.substr(ExtendedUncPrefix.size()));
  if (isVerbatimName(path)) return std::wstring(path.substr(ExtendedPrefix.size()));
  return std::wstring(path);
}

// Each component without its trailing dots and blanks. Wine drops them from the path it reports
// for an open file ("x.log." reads "x.log", seen here) where Windows keeps them. That difference
// alone is no link: the open took the name verbatim, and a link to a look-alike folder ("logs."
// for "logs") leads only into a folder that whoever made it fills, where deleting a name (a hard
// link at most) harms no one else's file.
std::wstring withoutTrailingDotsAndBlanks(std::wstring_view path) {
  std::wstring result;
  result.reserve(path.size());
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(L'\\', start);
    if (end == std::wstring_view::npos) end = path.size();
    std::wstring_view component = path.substr(start, end - start);
    while (!component.empty() && (component.back() == L'.' || component.back() == L' '))
      component.remove_suffix(1);
    result += component;
    if (end < path.size()) result += L'\\';
    start = end + 1;
  }
  return result;
}

// Case-blind by ordinal: the file systems compare names by their upper-case table, not by a
// locale's rules.
bool sameName(std::wstring_view first, std::wstring_view second) {
  const std::wstring a = withoutTrailingDotsAndBlanks(first);
  const std::wstring b = withoutTrailingDotsAndBlanks(second);
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// After the "\\" of a UNC path or a namespace prefix: up to and with the backslash that ends the
// component at start, or 0 when there is none.
std::size_t endOfComponent(std::wstring_view path, std::size_t start) {
  const std::size_t slash = path.find(L'\\', start);
  return slash == std::wstring_view::npos || slash == start ? 0 : slash + 1;
}

std::wstring_view withoutTrailingBackslash(std::wstring_view path) {
  while (!path.empty() && path.back() == L'\\') path.remove_suffix(1);
  return path;
}

// The full path the object must be found at: a "\\?\" or "\\.\" name as given, since the system
// takes it verbatim; any other as GetFullPathNameW completes it, as CreateFileW does.
std::optional<std::wstring> fullPathOf(const std::wstring& systemName) {
  if (isVerbatimName(systemName)) return systemName;
  return callForText([&systemName](wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(systemName.c_str(), size, buffer, nullptr);
  });
}

// FILE_NAME_NORMALIZED | VOLUME_NAME_DOS: the long names of every component, on the drive letter
// of the volume, "\\?\C:\..." - or for a file on a network share (also through a mapped drive)
// "\\?\UNC\server\share\...", since a share has no volume of its own. A subst drive is a name
// in the system's DOS device namespace for a folder, so the final path is that folder's, on its
// own drive. Wine gives the path that an open through a link reached.
std::optional<std::wstring> finalPathOf(HANDLE handle) {
  return callForText([handle](wchar_t* buffer, DWORD size) {
    return GetFinalPathNameByHandleW(handle, buffer, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  });
}

// The path of the object on its volume, without the volume: "\folder\x.log". Read whole in one
// call: the buffer holds the longest path the system has.
std::optional<std::wstring> volumePathOf(HANDLE handle) {
  constexpr std::size_t NameBytes = MaxTextSize<wchar_t> * sizeof(wchar_t);
  std::vector<DWORD> buffer((sizeof(FILE_NAME_INFO) + NameBytes) / sizeof(DWORD) + 1);
  if (!GetFileInformationByHandleEx(handle, FileNameInfo, buffer.data(),
                                    static_cast<DWORD>(buffer.size() * sizeof(DWORD))))
    return std::nullopt;
  const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
  if (info->FileNameLength > NameBytes) return std::nullopt;
  return std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t));
}

// The volume's serial number, as the system keeps it for every open file.
std::optional<DWORD> volumeOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return info.dwVolumeSerialNumber;
}

// The root folder of fullPath, opened to read what the caller's drive letter or share stands for.
FileHandle openRoot(std::wstring_view fullPath) {
  const std::size_t length = rootLength(fullPath);
  if (length == 0) return FileHandle();
  const std::wstring root(fullPath.substr(0, length));
  return FileHandle(CreateFileW(root.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::wstring rootFinalPathOf(std::wstring_view fullPath) {
  const FileHandle root = openRoot(fullPath);
  if (!root.valid()) return {};
  return finalPathOf(root.get()).value_or(std::wstring());
}

// For an object whose final path the system cannot give: Wine forms it in a buffer of MAX_PATH
// characters and fails with ERROR_MORE_DATA beyond that (seen here). The object then is on the
// volume of the root of fullPath, at the root's path on that volume and the rest of the name.
bool reachesOnRootVolume(HANDLE object, std::wstring_view fullPath) {
  const FileHandle root = openRoot(fullPath);
  if (!root.valid()) return false;
  const std::optional<DWORD> objectVolume = volumeOf(object);
  const std::optional<DWORD> rootVolume = volumeOf(root.get());
  if (!objectVolume || !rootVolume || *objectVolume != *rootVolume) return false;
  const std::optional<std::wstring> objectPath = volumePathOf(object);
  const std::optional<std::wstring> rootPath = volumePathOf(root.get());
  if (!objectPath || !rootPath) return false;
  // A root's path on its volume is "\" and so never empty.
  return reachesNamedObject(fullPath, *objectPath, *rootPath);
}

// The long form of a name with 8.3 components ("PROGRA~1"), which the final path never shows.
// GetLongPathNameW reads each component's long name from its folder's entry, never through a
// link, so a link on the way keeps its own name here and still fails the comparison.
std::optional<std::wstring> longPathOf(const std::wstring& fullPath) {
  if (fullPath.find(L'~') == std::wstring::npos) return std::nullopt;
  return callForText([&fullPath](wchar_t* buffer, DWORD size) {
    return GetLongPathNameW(fullPath.c_str(), buffer, size);
  });
}

bool namesNoObject(SystemError error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NO_UNICODE_TRANSLATION:
    case ERROR_FILENAME_EXCED_RANGE:
      return true;
    default:
      return false;
  }
}

DeleteResult outcome(DeleteOutcome what, SystemError error = NoSystemError) {
  return {what, error};
}

// Why the object the handle reached may not be deleted, or nothing when it is of the kind asked
// and no link itself. Wine 8 does not honour FILE_FLAG_OPEN_REPARSE_POINT for its links (Unix
// symbolic links): the open reaches the target, and only the final path tells.
std::optional<DeleteResult> objectRefusal(HANDLE handle, DeleteKind kind) {
  // A console, a pipe or a serial port is no file, whatever its name.
  if (GetFileType(handle) != FILE_TYPE_DISK) return outcome(DeleteOutcome::Refused);
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info))
    return outcome(DeleteOutcome::Failed, lastFailure());
  if (isRefusedObject(info.FileAttributes, info.ReparseTag, kind))
    return outcome(DeleteOutcome::Refused);
  return std::nullopt;
}

// Every sharing mode, so that no other holder is refused while this handle is open; a holder
// that denies deleting makes a DELETE open fail with a sharing violation. Backup semantics open a
// folder at all, and are what DeleteFileW and RemoveDirectoryW ask for too;
// FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than its target.
FileHandle openObject(const std::wstring& systemName, DWORD access) {
  return FileHandle(CreateFileW(
      systemName.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

}  // namespace

bool isRefusedObject(std::uint32_t attributes, std::uint32_t reparseTag, DeleteKind kind) {
  const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (isFolder != (kind == DeleteKind::Folder)) return true;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
  // A folder to remove is never a reparse point (a junction, a mount point, a link). A file may
  // carry one that only stores its data elsewhere (deduplicated, compressed, a cloud
  // placeholder); one that stands for another name (a symbolic link) is refused.
  return isFolder || IsReparseTagNameSurrogate(reparseTag);
}

bool isDevicePath(std::wstring_view fullPath) {
  if (!isVerbatimName(fullPath)) return false;
  const std::wstring_view rest = fullPath.substr(ExtendedPrefix.size());
  return rest.find(L'\\') == std::wstring_view::npos;
}

std::size_t rootLength(std::wstring_view fullPath) {
  if (isDriveRoot(fullPath)) return 3;
  if (fullPath.starts_with(ExtendedUncPrefix)) {
    const std::size_t server = endOfComponent(fullPath, ExtendedUncPrefix.size());
    return server == 0 ? 0 : endOfComponent(fullPath, server);
  }
  if (isVerbatimName(fullPath)) {
    // "\\?\C:\" and "\\?\Volume{...}\" alike: the volume's name and its backslash.
    return endOfComponent(fullPath, ExtendedPrefix.size());
  }
  if (fullPath.starts_with(L"\\\\")) {
    const std::size_t server = endOfComponent(fullPath, 2);
    return server == 0 ? 0 : endOfComponent(fullPath, server);
  }
  return 0;
}

bool reachesNamedObject(std::wstring_view fullPath, std::wstring_view finalPath,
                        std::wstring_view rootFinalPath) {
  const std::wstring reached = withoutNamespace(finalPath);
  if (sameName(withoutNamespace(fullPath), reached)) return true;
  const std::size_t root = rootLength(fullPath);
  if (root == 0 || rootFinalPath.empty()) return false;
  // The drive letter or share is the caller's: compare in the form the system resolved it to.
  std::wstring expected(withoutTrailingBackslash(withoutNamespace(rootFinalPath)));
  expected += L'\\';
  expected += fullPath.substr(root);
  return sameName(expected, reached);
}

DeleteResult deleteExactly(const std::string& name, DeleteKind kind) {
  const SystemResult<std::wstring> systemName = systemFileName(name);
  if (!systemName.ok()) return outcome(DeleteOutcome::Missing, systemName.error);
  if (systemName.value.empty()) return outcome(DeleteOutcome::Missing, ERROR_INVALID_NAME);
  const std::optional<std::wstring> fullPath = fullPathOf(systemName.value);
  if (!fullPath) return outcome(DeleteOutcome::Missing, lastFailure());
  // A device is never opened: opening a serial port or a console can disturb its holder.
  if (isDevicePath(*fullPath)) return outcome(DeleteOutcome::Refused);

  // DELETE, and reading the attributes for the checks.
  FileHandle handle = openObject(systemName.value, DELETE | FILE_READ_ATTRIBUTES);
  if (!handle.valid()) {
    const SystemError error = lastFailure();
    if (namesNoObject(error)) return outcome(DeleteOutcome::Missing, error);
    // A folder is often held without FILE_SHARE_DELETE (the current directory of a process, for
    // one), so the delete's open fails on it as on a file in use. Whether it is the other kind,
    // or a device, is read through an open that asks for the attributes only, which no sharing
    // mode denies; nothing is deleted through it.
    const FileHandle look = openObject(systemName.value, FILE_READ_ATTRIBUTES);
    if (look.valid())
      if (const std::optional<DeleteResult> refusal = objectRefusal(look.get(), kind))
        return *refusal;
    return outcome(DeleteOutcome::Failed, error);
  }
  if (const std::optional<DeleteResult> refusal = objectRefusal(handle.get(), kind))
    return *refusal;

  const std::optional<std::wstring> longPath = longPathOf(*fullPath);
  const std::wstring& expected = longPath ? *longPath : *fullPath;
  const std::optional<std::wstring> finalPath = finalPathOf(handle.get());
  bool named = false;
  if (finalPath) {
    named = reachesNamedObject(expected, *finalPath, {}) ||
            reachesNamedObject(expected, *finalPath, rootFinalPathOf(expected));
  } else if (const SystemError error = lastFailure(); error == ERROR_MORE_DATA) {
    named = reachesOnRootVolume(handle.get(), expected);
  } else {
    // An object whose final path cannot be read cannot be shown to be the one named.
    return outcome(DeleteOutcome::Refused, error);
  }
  // Reached through a link on the way, or the object is a link that the system followed.
  if (!named) return outcome(DeleteOutcome::Refused);

  // On the same handle: the object checked is the object deleted. The system refuses a read-only
  // file (access denied) and a folder that is not empty; the object then stays.
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  if (!SetFileInformationByHandle(handle.get(), FileDispositionInfo, &disposition,
                                  sizeof disposition))
    return outcome(DeleteOutcome::Failed, lastFailure());
  return outcome(DeleteOutcome::Deleted);
}

}  // namespace vsk
