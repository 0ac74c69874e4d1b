#include "framework/platform/ExactDelete.h"

#include "framework/platform/DeleteWalk.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/PathForms.h"
#include "framework/platform/SizedCall.h"
#include "framework/platform/SystemWalk.h"
#include "framework/platform/Win.h"

#include <optional>

namespace vsk {

namespace {

// The full path to walk: a "\\?\" name as given, since the system takes it verbatim; any other,
// the "\\.\" form included, as GetFullPathNameW completes it, as CreateFileW does. GetFullPathNameW
// reads the text alone and opens nothing.
std::optional<std::wstring> fullPathOf(const std::wstring& systemName) {
  if (isVerbatimName(systemName)) return systemName;
  return callForText([&systemName](wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(systemName.c_str(), size, buffer, nullptr);
  });
}

}  // namespace

DeleteResult deleteExactly(const std::string& name, DeleteKind kind, WalkedFolders* walked) {
  return deleteExactly(name, kind, systemWalkFileSystem(), walked);
}

DeleteResult deleteExactly(const std::string& name, DeleteKind kind, WalkFileSystem& files,
                           WalkedFolders* walked) {
  const SystemResult<std::wstring> systemName = systemFileName(name);
  if (!systemName.ok()) return {DeleteOutcome::Missing, systemName.error};
  if (systemName.value.empty()) return {DeleteOutcome::Missing, ERROR_INVALID_NAME};
  const std::optional<std::wstring> fullPath = fullPathOf(systemName.value);
  if (!fullPath) return {DeleteOutcome::Missing, lastFailure()};
  return walkAndDelete(*fullPath, kind, files, walked);
}

}  // namespace vsk
