// The calls that start a program in another user's session: the session user's token
// (WTSAPI32), that user's environment block (USERENV) and the start under the token
// (CreateProcessAsUserW). WTSAPI32 and USERENV are looked up on first use (SystemLibrary.h), so the
// program still imports nothing but KERNEL32, ADVAPI32 and msvcrt; without them the calls fail with
// CallNotAvailable.
#pragma once

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/SystemResult.h"

#include <cstdint>
#include <string>

namespace vsk {

// The primary token of the user logged on to a session (WTSQueryUserToken). The call needs the
// TCB privilege, which only SYSTEM holds (ERROR_PRIVILEGE_NOT_HELD otherwise), and fails with
// ERROR_NO_TOKEN for a session without a user. Under Wine, which has one session, it hands back
// a copy of the caller's own token.
SystemResult<KernelHandle> sessionUserToken(std::uint32_t session);

// A user's environment block (CreateEnvironmentBlock), freed by DestroyEnvironmentBlock of the
// USERENV that made it.
struct EnvironmentBlockTraits {
  using Handle = void*;
  static Handle invalid() noexcept { return nullptr; }
  static void close(Handle block) noexcept;
};
using EnvironmentBlock = UniqueHandle<EnvironmentBlockTraits>;

// The environment of the token's user alone, as a logon makes it (nothing of this process's).
SystemResult<EnvironmentBlock> userEnvironment(const KernelHandle& userToken);

// How a program is started under a user's token.
struct UserProcessStart {
  std::wstring applicationPath;   // the program itself; never searched for
  std::wstring commandLine;       // the whole text, the program's name first
  std::wstring desktop;           // window station and desktop, "winsta0\default"
  std::wstring currentDirectory;  // whole path
  bool hidden = true;             // SW_HIDE through STARTF_USESHOWWINDOW
  // CREATE_BREAKAWAY_FROM_JOB: the program leaves the caller's job. Outside a job it has no
  // effect; a job without JOB_OBJECT_LIMIT_BREAKAWAY_OK makes the start fail (access denied).
  bool breakAwayFromJob = false;
};

// Starts the program under the token (CreateProcessAsUserW), with that user's environment block,
// and hands back the process handle (its thread's is closed). The program inherits no handle of
// this process: what a SYSTEM caller holds must never reach a user's program. A caller other
// than SYSTEM needs the privilege to replace a process's token for a token not made from its own.
SystemResult<KernelHandle> startProcessAsUser(const KernelHandle& userToken,
                                              const UserProcessStart& start);
// The error of a start that asked to break away from a job without JOB_OBJECT_LIMIT_BREAKAWAY_OK
// (ERROR_ACCESS_DENIED), and of one that did not ask, from a job that would have to hold a process
// of another session. Windows gives the same error for other refusals of the start, a program
// file that the token's user may not read among them, and documents no other way to tell the
// job's refusal apart: a caller that treats it as the job's must be right for those as well.
inline constexpr SystemError BreakAwayRefused = 5;

}  // namespace vsk
