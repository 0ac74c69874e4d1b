// The process functions of the tool-help family, looked up at run time (SystemLibrary.h) in one
// table that the whole process shares. The wrappers in Processes.h call through it; tests put
// entries of their own in its place (replaceProcessApiForTesting).
//
// Image names are read in their UTF-16 form only: the ANSI forms of these functions convert with
// best-fit mapping, so a process named with a character that the code page lacks would come out
// under the name of another program ("TarviskⅭC.exe", with U+216D, as "TarviskCC.exe").
#pragma once

#include "framework/platform/core/Win.h"

#include <tlhelp32.h>

namespace vsk {

struct ProcessApi {
  using GetProcessImageFileNameFn = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD);
  using CreateToolhelp32SnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
  using Process32Fn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32W*);
  using Module32Fn = BOOL(WINAPI*)(HANDLE, MODULEENTRY32W*);
  using GetProcessIdFn = DWORD(WINAPI*)(HANDLE);
  using QueryFullProcessImageNameFn = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);
  using ProcessIdToSessionIdFn = BOOL(WINAPI*)(DWORD, DWORD*);
  using TerminateProcessFn = BOOL(WINAPI*)(HANDLE, UINT);

  // The two modules, pinned for the process's life as every looked-up module is.
  HMODULE kernel32 = nullptr;
  // PsApi.dll with its GetProcessImageFileNameW is part of what makes the table usable, as the
  // table is defined; nothing calls that entry: every supported Windows (7 and later) reads the
  // image path through QueryFullProcessImageNameW.
  HMODULE psApi = nullptr;
  GetProcessImageFileNameFn getProcessImageFileName = nullptr;
  CreateToolhelp32SnapshotFn createToolhelp32Snapshot = nullptr;
  Process32Fn process32First = nullptr;
  Process32Fn process32Next = nullptr;
  // Required for a usable table, as it is defined, and called by nothing: the module walk is no
  // part of what the program does.
  Module32Fn module32First = nullptr;
  Module32Fn module32Next = nullptr;
  // Not a condition of a usable table, and called by nothing either.
  GetProcessIdFn getProcessId = nullptr;
  // Not a condition of a usable table; without it no image path can be read (Processes.h).
  QueryFullProcessImageNameFn queryFullProcessImageName = nullptr;
  // Linked, not looked up: every supported system has them. In the table so that a test can stand
  // in for sessions, which Wine does not have, and for a termination that finishes later, as it
  // does on Windows (Wine ends the process at once).
  ProcessIdToSessionIdFn processIdToSessionId = ProcessIdToSessionId;
  TerminateProcessFn terminateProcess = TerminateProcess;

  // Set exactly when PsApi.dll was loaded and every required entry was found.
  bool usable() const { return kernel32 != nullptr; }
};

// The shared table, made on the first acquisition and kept while it has users: every
// acquireProcessApi() is matched by one releaseProcessApi(), and the last release deletes the
// table, so that the next acquisition loads it afresh. Its modules stay loaded for the process's
// life all the same, as every looked-up module does (SystemLibrary.h). A table whose loading
// failed is kept as well (unusable, every looked-up entry null), and while it lives the loading is
// not tried again.
ProcessApi* acquireProcessApi();
// A release without an acquisition is ignored.
void releaseProcessApi();
// The acquisitions not yet released.
int processApiUsers();

// The table as the first acquisition loads it: PsApi.dll's GetProcessImageFileNameW, then from
// Kernel32.dll CreateToolhelp32Snapshot, Process32FirstW, Process32NextW, Module32FirstW and
// Module32NextW, every one required, then GetProcessId and QueryFullProcessImageNameW, which may
// be missing. At the first required one missing, the table is left empty (unusable).
ProcessApi loadProcessApi();

// The lookup that loadProcessApi makes of each entry: entryOf (SystemLibrary.h), unless a test
// has put another in its place (nullptr: entryOf again); returns the one before.
using EntryLookupFunction = FARPROC (*)(HMODULE module, const char* name);
EntryLookupFunction replaceEntryLookupForTesting(EntryLookupFunction lookup);

// Puts the entries of with into the shared table, for every record and wrapper that uses it, and
// returns those it held. Tests stand in so for what Wine does not show (sessions, a walk that
// breaks off, a termination that finishes later); they hold a use of the table (ProcessApiUse)
// while their entries are in it, so that the table with them is not deleted meanwhile. The
// table is made if it does not exist yet.
ProcessApi replaceProcessApiForTesting(ProcessApi with);

// One use of the shared table, released on every way out of its scope.
class ProcessApiUse {
 public:
  ProcessApiUse() : api(acquireProcessApi()) {}
  ProcessApiUse(const ProcessApiUse&) = delete;
  ProcessApiUse& operator=(const ProcessApiUse&) = delete;
  ~ProcessApiUse() { releaseProcessApi(); }

  ProcessApi& operator*() const { return *api; }
  ProcessApi* operator->() const { return api; }

 private:
  ProcessApi* api;
};

}  // namespace vsk
