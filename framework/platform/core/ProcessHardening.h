// Settings a program that installers run unattended (hidden, elevated, as SYSTEM, from the
// temporary folder) makes before it does anything else.
#pragma once

#include "framework/platform/core/Win.h"

#include <cstdint>

namespace vsk {

// The KERNEL32 functions the hardening needs beyond the error mode, looked up at run time (a
// system without one gets none of its settings); a table so that tests can stand in for them.
struct HardeningEntries {
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  // The policy is an enumeration of int size in the system's declaration.
  using SetProcessMitigationPolicyFn = BOOL(WINAPI*)(int, PVOID, SIZE_T);

  SetDefaultDllDirectoriesFn setDefaultDllDirectories = nullptr;
  SetProcessMitigationPolicyFn setProcessMitigationPolicy = nullptr;
};

// PROCESS_MITIGATION_POLICY values and their flags, from the Windows 10 SDK (older headers lack
// some of them).
inline constexpr int ImageLoadPolicy = 10;            // ProcessImageLoadPolicy
inline constexpr int RedirectionTrustPolicy = 16;     // ProcessRedirectionTrustPolicy
inline constexpr std::uint32_t NoRemoteImages = 0x1;  // PROCESS_MITIGATION_IMAGE_LOAD_POLICY
inline constexpr std::uint32_t NoLowMandatoryLabelImages = 0x2;
inline constexpr std::uint32_t PreferSystem32Images = 0x4;
inline constexpr std::uint32_t EnforceRedirectionTrust = 0x1;  // ..._REDIRECTION_TRUST_POLICY

// What this system's KERNEL32 has of them.
HardeningEntries systemHardeningEntries();

// - No critical-error box: a name on a drive without media or on a lost network share fails at
//   once instead of waiting for an answer that nobody in a silent install or in session 0 gives.
// - DLLs that the system or the runtime load later by bare name come from the system folder
//   only, never from the program's folder, where anybody may have put one.
// - Where the system has them, two mitigation policies: images are not loaded from remote
//   shares nor with a low mandatory label, and a DLL of the system folder wins over one of the
//   same name elsewhere; and file-system junctions made by non-administrators are not followed,
//   so an elevated run cannot be redirected by one planted above a folder it deletes from.
// A system that refuses a setting is left as it is, and the next one is still tried.
void hardenProcess(const HardeningEntries& entries);
void hardenProcess();

}  // namespace vsk
