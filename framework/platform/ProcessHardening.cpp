#include "framework/platform/ProcessHardening.h"

#include "framework/platform/SystemModule.h"
#include "framework/platform/Win.h"

namespace vsk {

namespace {

// From the Windows 10 SDK; older headers lack them.
constexpr int ProcessRedirectionTrustPolicyValue = 16;  // PROCESS_MITIGATION_POLICY
constexpr DWORD EnforceRedirectionTrust = 0x1;  // PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
// The policy is an enumeration of int size in the system's declaration.
using SetProcessMitigationPolicyFn = BOOL(WINAPI*)(int, PVOID, SIZE_T);

}  // namespace

void hardenProcess() {
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

  // KERNEL32 is mapped into every process; GetModuleHandleW loads nothing.
  HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (kernel32 == nullptr) return;
  SetDefaultDllDirectoriesFn setDefaultDllDirectories = nullptr;
  if (lookUpEntry(kernel32, "SetDefaultDllDirectories", setDefaultDllDirectories))
    setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  SetProcessMitigationPolicyFn setProcessMitigationPolicy = nullptr;
  if (lookUpEntry(kernel32, "SetProcessMitigationPolicy", setProcessMitigationPolicy)) {
    DWORD redirectionTrust = EnforceRedirectionTrust;
    setProcessMitigationPolicy(ProcessRedirectionTrustPolicyValue, &redirectionTrust,
                               sizeof redirectionTrust);
  }
}

}  // namespace vsk
