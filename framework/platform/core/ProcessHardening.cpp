#include "framework/platform/core/ProcessHardening.h"

#include "framework/platform/core/SystemLibrary.h"

namespace vsk {

HardeningEntries systemHardeningEntries() {
  const SystemLibrary kernel32(L"kernel32.dll");
  HardeningEntries entries;
  entries.setDefaultDllDirectories = kernel32.entry("SetDefaultDllDirectories");
  entries.setProcessMitigationPolicy = kernel32.entry("SetProcessMitigationPolicy");
  return entries;
}

void hardenProcess(const HardeningEntries& entries) {
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

  if (entries.setDefaultDllDirectories != nullptr)
    entries.setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (entries.setProcessMitigationPolicy != nullptr) {
    // Each policy is a DWORD of flags; a system that does not know one refuses it.
    DWORD imageLoad = NoRemoteImages | NoLowMandatoryLabelImages | PreferSystem32Images;
    entries.setProcessMitigationPolicy(ImageLoadPolicy, &imageLoad, sizeof imageLoad);
    DWORD redirectionTrust = EnforceRedirectionTrust;
    entries.setProcessMitigationPolicy(RedirectionTrustPolicy, &redirectionTrust,
                                       sizeof redirectionTrust);
  }
}

void hardenProcess() { hardenProcess(systemHardeningEntries()); }

}  // namespace vsk
