#include "tool/FileDeletion.h"

#include "framework/files/File.h"
#include "framework/platform/Clock.h"

bool deleteWithRetries(const vsk::FileName& name) {
  // A new File for every attempt.
  for (int attempt = 0; attempt < DeleteAttempts; ++attempt) {
    if (vsk::File(name).remove()) return true;
    vsk::pause(PauseAfterFailedDeleteMs);
  }
  return false;
}
