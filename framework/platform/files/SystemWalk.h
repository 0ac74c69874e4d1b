// The delete's walk over the system's files (DeleteWalk.h): NtCreateFile relative to each folder's
// handle, never following a reparse point and never waiting for another program's oplock; the
// disposition that deletes waits for one at most DispositionWaitMs.
#pragma once

#include "framework/platform/files/DeleteWalk.h"

#include <cstdint>

namespace vsk {

// How long the disposition that deletes may wait for another program before it is cancelled and
// the object counts as in use for that try (SystemWalk.cpp). A holder of a lease that answers its
// break at all answers within milliseconds (from its own thread, or a server for its client over
// the network); one that does not is met again by the next try, after its pause.
inline constexpr std::uint32_t DispositionWaitMs = 250;

// The system's file system, for every walk of the program.
WalkFileSystem& systemWalkFileSystem();

// Whether a volume of this device type and these characteristics (FILE_FS_DEVICE_INFORMATION)
// keeps its owners and permissions on this machine's word: a local fixed disk. Not a share (the
// server answers), not removable or portable media and not a virtual volume (formatted, and its
// owners set, wherever it was made).
bool keepsItsSecurityHere(std::uint32_t deviceType, std::uint32_t characteristics);

}  // namespace vsk
