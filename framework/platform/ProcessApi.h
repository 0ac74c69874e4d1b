// The process functions of the tool-help family and of PsApi.dll, looked up at run time in one
// table that the whole process shares and that counts its users. The wrappers in Processes.h call
// through it; tests put entries of their own in its place.
//
// Image names are read in their UTF-16 form only: the ANSI forms of these functions convert with
// best-fit mapping, so a process named with a character that the code page lacks would come out
// under the name of another program ("TarviskⅭC.exe", with U+216D, as "TarviskCC.exe").
#pragma once

#include "framework/platform/Handles.h"
#include "framework/platform/Win.h"

#include <tlhelp32.h>

namespace vsk {

struct ProcessApi {
  using GetProcessImageFileNameFn = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD);
  using CreateToolhelp32SnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
  using Process32Fn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32W*);
  using QueryFullProcessImageNameFn = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);
  using ProcessIdToSessionIdFn = BOOL(WINAPI*)(DWORD, DWORD*);
  using TerminateProcessFn = BOOL(WINAPI*)(HANDLE, UINT);

  ModuleHandle kernel32;
  ModuleHandle psApi;
  GetProcessImageFileNameFn getProcessImageFileName = nullptr;
  CreateToolhelp32SnapshotFn createToolhelp32Snapshot = nullptr;
  Process32Fn process32First = nullptr;
  Process32Fn process32Next = nullptr;
  QueryFullProcessImageNameFn queryFullProcessImageName = nullptr;  // may be missing
  ProcessIdToSessionIdFn processIdToSessionId = nullptr;            // may be missing
  // Linked, not looked up: every system has it. In the table so that a test can stand in for a
  // termination that finishes later, as it does on Windows (Wine ends the process at once).
  TerminateProcessFn terminateProcess = TerminateProcess;

  // Set exactly when both modules were loaded and every required entry was found.
  bool usable() const { return kernel32.valid(); }
};

// Counts one more user and returns the shared table, made on the first call. A table whose
// loading failed is kept all the same (unusable), and the loading is not tried again while it
// lives.
ProcessApi* acquireProcessApi();
// Counts one user less; the last one frees the modules and the table.
void releaseProcessApi();
// The number of users now (for tests of the lifecycle).
int processApiUsers();

}  // namespace vsk
