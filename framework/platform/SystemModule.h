// System DLLs loaded at run time, always by their full path in the system folder: a bare name is
// searched for in the program's own folder first, where installers run from download and
// temporary folders and anybody may have put a DLL of that name.
#pragma once

#include "framework/platform/Handles.h"
#include "framework/platform/Win.h"

namespace vsk {

// Loads the system folder's DLL of that name, its own imports taken from the system folder too
// (LOAD_WITH_ALTERED_SEARCH_PATH); no handle when the folder or the DLL cannot be had.
ModuleHandle loadSystemModule(const char* name);

// Looks up an entry point into a pointer of its real type; false (and a null pointer) when the
// module has none of that name.
template <typename Fn>
bool lookUpEntry(HMODULE module, const char* name, Fn& entry) {
  // GetProcAddress hands out every entry as FARPROC; the detour through void* is the portable way
  // to the entry's real type.
  entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return entry != nullptr;
}

}  // namespace vsk
