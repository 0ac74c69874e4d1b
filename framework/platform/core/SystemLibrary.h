// Entries of system DLLs looked up at run time, for the calls the program must not import (it
// imports only KERNEL32, ADVAPI32 and msvcrt) or that not every system has.
//
// One rule for every such DLL: it comes from the system folder only (SystemModule.h) and stays
// loaded until the process ends. Its entries are kept in process-wide tables and called until the
// very end (the teardown, a window walk, an environment block that only the USERENV that made it
// may free), and USER32, once loaded, has set the window system up for the process; an entry
// whose module went away would point into unmapped memory. So the module is pinned
// (GetModuleHandleExW with GET_MODULE_HANDLE_EX_FLAG_PIN), which no FreeLibrary undoes, and the
// load's own reference is given back at once.
//
// The entries of one module are declared together, in the file that calls them:
//
//   struct NtEntries {
//     SystemLibrary ntdll{L"ntdll.dll"};
//     NtOpenFileFn ntOpenFile = ntdll.entry("NtOpenFile");
//     NtCloseFn ntClose = ntdll.entry("NtClose");
//   };
//   const NtEntries& ntEntries() {
//     static const NtEntries entries;  // looked up on first use
//     return entries;
//   }
//
// Members are made in the order they are declared, so the library is loaded before its entries
// are looked up. An entry that the module lacks is a null pointer, and so is every entry of a
// module that cannot be loaded.
#pragma once

#include "framework/platform/core/Win.h"

#include <string_view>
#include <type_traits>

namespace vsk {

// The address of an entry, taken as a pointer of whatever function type it is assigned to.
class EntryAddress {
 public:
  explicit EntryAddress(FARPROC address) noexcept : address(address) {}

  template <typename Fn>
  requires std::is_function_v<Fn>
  operator Fn*() const noexcept {
    // GetProcAddress hands out every entry as FARPROC; the detour through void* is the portable
    // way to the entry's real type.
    return reinterpret_cast<Fn*>(reinterpret_cast<void*>(address));
  }

 private:
  FARPROC address;
};

// The one lookup of an entry (GetProcAddress) for every looked-up function of the program; null
// for a null module or one that lacks the entry.
[[nodiscard]] EntryAddress entryOf(HMODULE module, const char* name) noexcept;

class SystemLibrary {
 public:
  // Loads and pins the system folder's DLL of that name; a library that cannot be had, or not
  // pinned, is not loaded and has no entries.
  explicit SystemLibrary(std::wstring_view name) noexcept;

  [[nodiscard]] bool loaded() const noexcept { return module != nullptr; }
  [[nodiscard]] HMODULE handle() const noexcept { return module; }
  // The entry of that name; null when the module has none or is not loaded.
  [[nodiscard]] EntryAddress entry(const char* name) const noexcept;

 private:
  // Pinned, so never freed: no owner is needed, and copies of the library are alike.
  HMODULE module = nullptr;
};

}  // namespace vsk
