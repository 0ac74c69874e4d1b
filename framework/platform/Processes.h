// Thin wrappers over the calls on processes by handle and id: each hands back its result with the
// system's error code instead of leaving it in the thread's last error.
#pragma once

#include "framework/platform/Handles.h"
#include "framework/platform/SystemResult.h"

#include <cstdint>

namespace vsk {

// The exit code of a process that has not ended yet (STILL_ACTIVE); a process can end with it too.
inline constexpr std::uint32_t StillActiveExitCode = 259;

std::uint32_t currentProcessId();

// A handle for waiting on the process and for queries of its state and image. The limited query
// right exists from Windows Vista on and is granted for more processes (also across integrity
// levels); the full one is the fallback for older systems.
SystemResult<KernelHandle> openProcessForWatching(std::uint32_t id);
// A handle that may terminate the process.
SystemResult<KernelHandle> openProcessForTermination(std::uint32_t id);

SystemResult<std::uint32_t> processExitCode(const KernelHandle& process);

// Whether the process has ended within timeoutMs (0: only looks). The process object is signalled
// exactly when the process has ended and the system has released it; a failed wait says no. The
// wait is the clock's (Clock.h).
bool waitForProcessEnd(const KernelHandle& process, std::uint32_t timeoutMs);

}  // namespace vsk
