// Settings a program that installers run unattended (hidden, elevated, as SYSTEM, from the
// temporary folder) makes before it does anything else.
#pragma once

namespace vsk {

// - No critical-error box: a name on a drive without media or on a lost network share fails at
//   once instead of waiting for an answer that nobody in a silent install or in session 0 gives.
// - DLLs that the system or the runtime load later by bare name come from the system folder
//   only, never from the program's folder, where anybody may have put one.
// - Where the system has it, file-system junctions made by non-administrators are not followed,
//   so an elevated run cannot be redirected by one planted above a folder it deletes from.
// The last two are looked up in KERNEL32 at run time; a system without them, or one that refuses
// the policy, is left as it is.
void hardenProcess();

}  // namespace vsk
