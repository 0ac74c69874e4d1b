// The delete of option d: a file that another program still holds is tried again.
#pragma once

#include "framework/files/FileName.h"
#include "framework/platform/files/ExactDelete.h"

// How often, and how far apart, a file in use is tried.
inline constexpr int DeleteAttempts = 6;
inline constexpr unsigned PauseBetweenAttemptsMs = 1000;

enum class DeletionEnd {
  Deleted,     // gone: deleted here, or by someone else between two tries
  LeftInUse,   // still there after the last try: in use, read-only, access denied
  NoSuchFile,  // nothing by that name at the first try, or what the name is cannot be read
  Refused,     // not the file named (a device, a folder, reached through a link): never deleted
};

// Deletes the file, pausing after each failed attempt, the last one too: six attempts about one
// second apart. No attempt waits for another program for long (DeleteWalk.h: a disposition held
// back by another program's lease is cancelled after DispositionWaitMs), so the run ends within
// the six pauses and the attempts' own time, save where only the system can wait (a share whose
// server stops answering, a call whose driver does not let it be cancelled). A file held open by
// another program cannot be deleted, and the installer that calls us usually closes it within a few
// seconds; one that never comes free stays. Each try walks the name afresh, and a refusal ends the
// tries at once: a folder on the way swapped for a link between two tries would otherwise aim the
// next one at another folder's file.
DeletionEnd deleteWithRetries(const vsk::FileName& name);
// The same on the files given (DeleteWalk.h).
DeletionEnd deleteWithRetries(const vsk::FileName& name, vsk::WalkFileSystem& files);
