#include "framework/platform/files/FileSystem.h"

#include "framework/platform/core/SizedCall.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/files/PathForms.h"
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

}  // namespace

SystemResult<std::wstring> systemFileName(const std::string& name) {
  SystemResult<std::wstring> wide = wideName(name);
  if (!wide.ok() || wide.value.empty() || startsWithNamespace(wide.value)) return wide;
  // The full path is formed from the text alone (no disk is asked), so every name may be
  // measured this way; a relative name in a deep current directory is long as well.
  SetLastError(ERROR_SUCCESS);
  std::optional<std::wstring> full = callForText([&wide](wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(wide.value.c_str(), size, buffer, nullptr);
  });
  if (!full) {
    // No error from the call: the path needs more than the longest path the system forms.
    const DWORD error = GetLastError();
    return {std::wstring(), error != ERROR_SUCCESS ? error : ERROR_FILENAME_EXCED_RANGE};
  }
  // A long name with a short full path ("C:\a\..\..\...") goes in the full form too: the
  // system may measure the name as given.
  if (full->size() <= LongestUsualPath && wide.value.size() <= LongestUsualPath) return wide;
  return {extendedForm(*full), NoSystemError};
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
