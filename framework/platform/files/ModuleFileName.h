// The file name of a loaded module, whole whatever its length (over the grow-and-retry loop of
// SizedCall.h).
#pragma once

#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/SystemResult.h"
#include "framework/platform/core/Win.h"

#include <cstddef>
#include <string>

namespace vsk {

// The module's file name. GetModuleFileNameW truncates silently instead of asking for a size: a
// result equal to the buffer size means the name was cut (and, before Windows Vista and under
// Wine, not terminated), so the buffer is doubled and the call repeated. A character without an
// exact ANSI form reads as '?', so the name stays whole and names no other file. The error is the
// call's (ERROR_MOD_NOT_FOUND for a handle of no module), or ERROR_FILENAME_EXCED_RANGE for a
// name longer than the longest path.
SystemResult<std::string> moduleFileName(HMODULE module, std::size_t initialSize = UsualPathSize);
// The same name whole, in UTF-16, for a call that takes it so (starting the module again).
SystemResult<std::wstring> wideModuleFileName(HMODULE module,
                                              std::size_t initialSize = UsualPathSize);

// The running program's own file, whole and in UTF-16.
SystemResult<std::wstring> runningProgramPath();

}  // namespace vsk
