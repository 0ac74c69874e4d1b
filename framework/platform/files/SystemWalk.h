// The delete's walk over the system's files (DeleteWalk.h): NtCreateFile relative to each folder's
// handle, never following a reparse point and never waiting for another program's oplock; the
// disposition that deletes waits for one at most DispositionWaitMs.
#pragma once

#include "framework/platform/files/DeleteWalk.h"

#include <cstdint>

namespace vsk {

// How long the disposition that deletes may wait for another program before it is cancelled and
// the object counts as in use for that try (SystemWalk.cpp). Answering the break promptly is the
// holder's duty ("incumbent on the owner of the oplock to acknowledge the break in a timely
// manner", "Breaking Oplocks"); one that has not answered by then is met again by the next try,
// after its pause.
inline constexpr std::uint32_t DispositionWaitMs = 250;

// The system's file system, for every walk of the program.
WalkFileSystem& systemWalkFileSystem();

// Whether a volume of this device type and these characteristics (FILE_FS_DEVICE_INFORMATION)
// keeps its owners and permissions on this machine's word: a local fixed disk. Not a share (the
// server answers), not removable or portable media and not a virtual volume (formatted, and its
// owners set, wherever it was made).
bool keepsItsSecurityHere(std::uint32_t deviceType, std::uint32_t characteristics);

}  // namespace vsk
