#include "tool/FileDeletion.h"

#include "framework/files/File.h"
#include "framework/platform/Clock.h"

bool deleteWithRetries(const vsk::FileName& name) {
  // A new File for every attempt; the pauses lie between the attempts, none after the last.
  for (int attempt = 1;; ++attempt) {
    if (vsk::File(name).remove()) return true;
    if (attempt == DeleteAttempts) return false;
    vsk::pause(PauseBetweenAttemptsMs);
  }
}
