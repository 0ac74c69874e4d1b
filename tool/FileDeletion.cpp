#include "tool/FileDeletion.h"

#include "framework/files/File.h"
#include "framework/platform/core/Clock.h"
#include "framework/platform/files/SystemWalk.h"

DeletionEnd deleteWithRetries(const vsk::FileName& name) {
  return deleteWithRetries(name, vsk::systemWalkFileSystem());
}

DeletionEnd deleteWithRetries(const vsk::FileName& name, vsk::WalkFileSystem& files) {
  // A new File for every attempt, and a pause after every failed one.
  for (int attempt = 1;; ++attempt) {
    switch (vsk::File(name).removeWithOutcome(files)) {
      case vsk::DeleteOutcome::Deleted:
        return DeletionEnd::Deleted;
      case vsk::DeleteOutcome::Refused:
        return DeletionEnd::Refused;
      case vsk::DeleteOutcome::Missing:
        return attempt == 1 ? DeletionEnd::NoSuchFile : DeletionEnd::Deleted;
      case vsk::DeleteOutcome::Unreadable:
        // At the first try a folder on the way cannot be opened (access denied even for crossing, a
        // network failure; not a sharing violation, not its absence): nothing shows that a file
        // is there. Later, after a try that found it, it is tried like a file in use.
        if (attempt == 1) return DeletionEnd::NoSuchFile;
        break;
      case vsk::DeleteOutcome::Failed:
        break;
    }
    vsk::pause(PauseBetweenAttemptsMs);
    if (attempt == DeleteAttempts) return DeletionEnd::LeftInUse;
  }
}
