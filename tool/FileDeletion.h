// The delete of option d: a file that another program still holds is tried again.
#pragma once

#include "framework/files/FileName.h"

// How often, and how far apart, a file in use is tried.
inline constexpr int DeleteAttempts = 6;
inline constexpr unsigned PauseBetweenAttemptsMs = 1000;

// Deletes the file, pausing after each failed attempt but the last; true when it went. A file
// held open by another program cannot be deleted, and the installer that calls us usually closes
// it within a few seconds; one that never comes free stays, after five pauses of 1 s.
bool deleteWithRetries(const vsk::FileName& name);
