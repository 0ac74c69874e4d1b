#include "tool/FileDeletion.h"

#include "framework/files/File.h"
#include "framework/platform/core/Clock.h"

DeletionEnd deleteWithRetries(const vsk::FileName& name) {
  // A new File for every attempt, and a pause after every failed one.
  for (int attempt = 1;; ++attempt) {
    switch (vsk::File(name).removeWithOutcome()) {
      case vsk::DeleteOutcome::Deleted:
        return DeletionEnd::Deleted;
      case vsk::DeleteOutcome::Refused:
        return DeletionEnd::Refused;
      case vsk::DeleteOutcome::Missing:
        return attempt == 1 ? DeletionEnd::NoSuchFile : DeletionEnd::Deleted;
      case vsk::DeleteOutcome::Unreadable:
        // At the first try the name's folder cannot be opened or listed (access denied on it, a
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
