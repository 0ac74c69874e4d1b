#include "framework/platform/ProcessHardening.h"

#include "framework/platform/SystemModule.h"

namespace vsk {

HardeningEntries systemHardeningEntries() {
  HardeningEntries entries;
  HMODULE kernel32 = kernel32Module();
  if (kernel32 == nullptr) return entries;
  lookUpEntry(kernel32, "SetDefaultDllDirectories", entries.setDefaultDllDirectories);
  lookUpEntry(kernel32, "SetProcessMitigationPolicy", entries.setProcessMitigationPolicy);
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
