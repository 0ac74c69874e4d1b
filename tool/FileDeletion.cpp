#include "tool/FileDeletion.h"

#include "framework/files/File.h"
#include "framework/platform/Clock.h"

DeletionEnd deleteWithRetries(const vsk::FileName& name) {
  // A new File for every attempt; the pauses lie between the attempts, none after the last.
  for (int attempt = 1;; ++attempt) {
    switch (vsk::File(name).remove()) {
      case vsk::DeleteOutcome::Deleted:
        return DeletionEnd::Deleted;
      case vsk::DeleteOutcome::Refused:
        return DeletionEnd::Refused;
      case vsk::DeleteOutcome::Missing:
        return attempt == 1 ? DeletionEnd::NoSuchFile : DeletionEnd::Deleted;
      case vsk::DeleteOutcome::Failed:
        break;
    }
    if (attempt == DeleteAttempts) return DeletionEnd::LeftInUse;
    vsk::pause(PauseBetweenAttemptsMs);
  }
}
