#include "framework/platform/files/ExactDelete.h"

#include "framework/platform/core/Win.h"
#include "framework/platform/files/DeleteWalk.h"
#include "framework/platform/files/FileSystem.h"
#include "framework/platform/files/SystemWalk.h"

namespace vsk {

DeleteResult deleteExactly(const std::string& name, DeleteKind kind, WalkedFolders* walked) {
  return deleteExactly(name, kind, systemWalkFileSystem(), walked);
}

DeleteResult deleteExactly(const std::string& name, DeleteKind kind, WalkFileSystem& files,
                           WalkedFolders* walked) {
  // The full path to walk, from the one completion of the name: a "\\?\" name as given, since
  // the system takes it verbatim; any other, the "\\.\" form included, as GetFullPathNameW
  // completes it, as CreateFileW does.
  const SystemResult<SystemName> systemName = systemNameWithFullPath(name);
  if (!systemName.ok()) return {DeleteOutcome::Missing, systemName.error};
  if (systemName.value.forCalls.empty()) return {DeleteOutcome::Missing, ERROR_INVALID_NAME};
  return walkAndDelete(systemName.value.fullPath, kind, files, walked);
}

}  // namespace vsk
