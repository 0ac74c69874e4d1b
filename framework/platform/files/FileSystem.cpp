#include "framework/platform/files/FileSystem.h"

#include "framework/platform/core/Win.h"
#include "framework/platform/files/PathForms.h"
#include "framework/platform/files/SystemPaths.h"
#include "framework/platform/text/AnsiText.h"

#include <optional>
#include <string_view>

namespace vsk {

namespace {

static_assert(LongestUsualPath == MAX_PATH - 1);

SystemError outcome(BOOL succeeded) { return succeeded ? NoSystemError : lastFailure(); }

SystemResult<std::wstring> wideName(const std::string& name) {
  std::optional<std::wstring> wide = wideFromAnsi(name);
  if (!wide) return {std::wstring(), ERROR_NO_UNICODE_TRANSLATION};
  return {std::move(*wide), NoSystemError};
}

// The extended-length form of a full path from GetFullPathNameW: "C:\x" or "\\server\share\x".
// A device path ("\\.\COM1") has no such form and stays.
std::wstring extendedForm(const std::wstring& fullPath) {
  if (startsWithNamespace(fullPath)) return fullPath;
  if (fullPath.starts_with(L"\\\\")) return std::wstring(ExtendedUncPrefix) + fullPath.substr(2);
  return std::wstring(ExtendedPrefix) + fullPath;
}

// What a name of the usual form is called with: as given while the name and its full path fit
// the usual length, else the extended-length form of the full path. A long name with a short full
// path ("C:\a\..\..\...") goes in the full form too: the system may measure the name as given.
// The full path is formed from the text alone (no disk is asked), so every name may be measured
// this way; a relative name in a deep current directory is long as well.
SystemResult<SystemName> usualNameAndFullPath(std::wstring wide, SystemResult<std::wstring> full) {
  if (!full.ok()) return {SystemName(), full.error};
  if (full.value.size() <= LongestUsualPath && wide.size() <= LongestUsualPath)
    return {{std::move(wide), std::move(full.value)}, NoSystemError};
  std::wstring extended = extendedForm(full.value);
  return {{extended, extended}, NoSystemError};
}

SystemResult<SystemName> usualNameAndFullPath(std::wstring wide) {
  SystemResult<std::wstring> full = wideFullPath(wide);
  return usualNameAndFullPath(std::move(wide), std::move(full));
}

}  // namespace

SystemResult<std::wstring> systemFileName(const std::string& name) {
  SystemResult<std::wstring> wide = wideName(name);
  if (!wide.ok() || wide.value.empty() || startsWithNamespace(wide.value)) return wide;
  SystemResult<SystemName> named = usualNameAndFullPath(std::move(wide.value));
  return {std::move(named.value.forCalls), named.error};
}

SystemResult<SystemName> systemNameWithFullPath(const std::string& name) {
  SystemResult<std::wstring> wide = wideName(name);
  if (!wide.ok()) return {SystemName(), wide.error};
  if (wide.value.empty()) return {SystemName(), NoSystemError};
  if (!startsWithNamespace(wide.value)) return usualNameAndFullPath(std::move(wide.value));
  // Called as given; its full path is wideFullPath's: a "\\?\" name itself, a "\\.\" one with
  // its "." and ".." resolved, as CreateFileW resolves them.
  SystemResult<std::wstring> full = wideFullPath(wide.value);
  if (!full.ok()) return {SystemName(), full.error};
  return {{std::move(wide.value), std::move(full.value)}, NoSystemError};
}

CompletedName completeName(const std::string& name) {
  SystemResult<std::wstring> wide = wideName(name);
  if (!wide.ok()) return {{std::string(), wide.error}, wide};
  if (isVerbatimName(wide.value)) return {{name, NoSystemError}, std::move(wide)};
  const SystemResult<std::wstring> full = wideFullPath(wide.value);
  SystemResult<std::string> fullPath = fullPathNameFrom(name, wide.value, full);
  // As systemFileName forms it: the empty name and a "\\.\" one as given, any other by its
  // length and that of its full path.
  if (wide.value.empty() || startsWithNamespace(wide.value)) return {fullPath, std::move(wide)};
  SystemResult<SystemName> named = usualNameAndFullPath(std::move(wide.value), full);
  return {std::move(fullPath), {std::move(named.value.forCalls), named.error}};
}

SystemError setCurrentDirectory(const std::string& name) {
  SystemResult<std::wstring> wide = wideName(name);
  if (!wide.ok()) return wide.error;
  return outcome(SetCurrentDirectoryW(wide.value.c_str()));
}

SystemResult<std::uint32_t> fileAttributes(const std::string& name) {
  SystemResult<std::wstring> systemName = systemFileName(name);
  if (!systemName.ok()) return {0, systemName.error};
  DWORD attributes = GetFileAttributesW(systemName.value.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {0, lastFailure()};
  return {attributes, NoSystemError};
}

bool isExistingFile(const std::string& name) {
  SystemResult<std::uint32_t> attributes = fileAttributes(name);
  return attributes.ok() && (attributes.value & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace vsk
