// System DLLs loaded at run time from the system folder only: a bare name is otherwise searched
// for in the program's own folder first, where installers run from download and temporary
// folders and anybody may have put a DLL of that name. The entries of such a DLL are looked up
// through SystemLibrary.h.
#pragma once

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/SystemResult.h"
#include "framework/platform/core/Win.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vsk {

// How a system DLL is loaded: the name or path handed to LoadLibraryExW and its flags.
struct SystemModuleLoad {
  std::wstring path;
  std::uint32_t flags = 0;
};

// Where the system knows the LOAD_LIBRARY_SEARCH_* flags (Windows 8 on, and Windows 7 and Vista
// with KB2533623), the bare name with LOAD_LIBRARY_SEARCH_SYSTEM32: the DLL and its own imports
// come from the system folder only. Only without them do the default directories of
// SetDefaultDllDirectories apply to the imports, so the older way is the last resort: the full
// path in the system folder with LOAD_WITH_ALTERED_SEARCH_PATH, whose imports are searched from
// the DLL's own folder (the system folder) first. The path is composed in UTF-16 and whole. When
// the older way is needed and the system folder could not be read, the load fails with the
// folder's error (ERROR_PATH_NOT_FOUND for an empty folder).
SystemResult<SystemModuleLoad> systemModuleLoad(std::wstring_view name, bool searchFlagsKnown,
                                                const SystemResult<std::wstring>& systemFolder);
// The same for this system: the flags are known exactly when KERNEL32 has AddDllDirectory, the
// test that the documentation of LoadLibraryExW gives.
SystemResult<SystemModuleLoad> systemModuleLoad(std::wstring_view name);

// The system folder (GetSystemDirectoryW), whole and in UTF-16, or the call's error. The one
// place that reads it.
SystemResult<std::wstring> systemFolderPath();

// Loads the system folder's DLL of that name as above; no handle when it cannot be had (its
// callers ask only whether the DLL is there: a missing one makes its entries missing).
ModuleHandle loadSystemModule(std::wstring_view name);

}  // namespace vsk
