// Thin wrappers over the calls on processes: each hands back its result with the system's error
// code instead of leaving it in the thread's last error. The tool-help and image-name calls go
// through the shared table of ProcessApi.h, which tests can fill with entries of their own.
#pragma once

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/SystemResult.h"
#include "framework/platform/processes/ProcessApi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vsk {

// The exit code of a process that has not ended yet (STILL_ACTIVE); a process can end with it too.
inline constexpr std::uint32_t StillActiveExitCode = 259;

std::uint32_t currentProcessId();

// Whether this process belongs to a job (IsProcessInJob): deployment agents run installers in
// one, and a job's processes must all stay in its session.
SystemResult<bool> currentProcessInJob();

// A handle for waiting on the process and for queries of its state and image, with the limited
// query right: it is all that the exit code and the image path need, and it is granted for more
// processes than the full one (protected ones, and across integrity levels). No fallback to the
// full right: a handle with that right has the limited one too, so where the limited right is
// refused the full one is as well (on every Windows from Vista on).
SystemResult<KernelHandle> openProcessForWatching(std::uint32_t id);
// A handle that may terminate the process, with that right alone.
SystemResult<KernelHandle> openProcessForTermination(std::uint32_t id);
// Puts open in place of OpenProcess for the two openings above (nullptr: the system's again) and
// returns the one before. Tests read back the rights asked and stand in for a process that may
// not be opened: Wine checks no access between processes and shows neither.
using OpenProcessFunction = HANDLE(WINAPI*)(DWORD access, BOOL inherit, DWORD id);
OpenProcessFunction replaceOpenProcessForTesting(OpenProcessFunction open);

SystemResult<std::uint32_t> processExitCode(const KernelHandle& process);

// Whether the process has ended within timeoutMs (0: only looks). The process object is signalled
// exactly when the process has ended and the system has released it; a failed wait says no. The
// wait is the clock's (Clock.h).
bool waitForProcessEnd(const KernelHandle& process, std::uint32_t timeoutMs);

// A process of the system's list: its id and the file name of its image, without a folder.
struct ProcessEntry {
  std::uint32_t id = 0;
  std::wstring exeFile;
};

// The processes running now, in the order of a tool-help snapshot. CallNotAvailable when the
// table is not usable. A walk that fails part way hands back, with its error, the processes read
// before the failure.
SystemResult<std::vector<ProcessEntry>> listProcesses(const ProcessApi& api);

// The Win32 image path of an opened process (QueryFullProcessImageNameW), whole; an error when
// it cannot be read or is longer than any path Windows forms (ERROR_FILENAME_EXCED_RANGE), and
// CallNotAvailable without the entry. initialSize is the first buffer's size; tests pass a tiny
// one.
SystemResult<std::wstring> processImagePath(const ProcessApi& api, const KernelHandle& process,
                                            std::size_t initialSize = UsualPathSize);

// The session of the process of an id (ProcessIdToSessionId). The call needs
// PROCESS_QUERY_INFORMATION access to the process and fails without it.
SystemResult<std::uint32_t> processSessionId(const ProcessApi& api, std::uint32_t id);

// Starts the termination of a process opened for it; the process object is signalled once it
// has finished.
SystemError terminateProcess(const ProcessApi& api, const KernelHandle& process,
                             std::uint32_t exitCode);

}  // namespace vsk
