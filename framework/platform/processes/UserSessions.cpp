#include "framework/platform/processes/UserSessions.h"

#include "framework/platform/core/SystemLibrary.h"
#include "framework/platform/core/Win.h"

#include <vector>

namespace vsk {

static_assert(BreakAwayRefused == ERROR_ACCESS_DENIED);

namespace {

// Declared here rather than taken from <wtsapi32.h> and <userenv.h>: the entries are looked up
// at run time, and their types are all the program needs of those headers.
using WtsQueryUserTokenFn = BOOL(WINAPI*)(ULONG, PHANDLE);
using CreateEnvironmentBlockFn = BOOL(WINAPI*)(LPVOID*, HANDLE, BOOL);
using DestroyEnvironmentBlockFn = BOOL(WINAPI*)(LPVOID);

struct WtsEntries {
  SystemLibrary wtsapi32{L"wtsapi32.dll"};
  WtsQueryUserTokenFn wtsQueryUserToken = wtsapi32.entry("WTSQueryUserToken");
};

struct UserEnvEntries {
  SystemLibrary userenv{L"userenv.dll"};
  CreateEnvironmentBlockFn createEnvironmentBlock = userenv.entry("CreateEnvironmentBlock");
  DestroyEnvironmentBlockFn destroyEnvironmentBlock = userenv.entry("DestroyEnvironmentBlock");
};

const WtsEntries& wts() {
  static const WtsEntries entries;
  return entries;
}

const UserEnvEntries& userEnv() {
  static const UserEnvEntries entries;
  return entries;
}

}  // namespace

SystemResult<KernelHandle> sessionUserToken(std::uint32_t session) {
  if (wts().wtsQueryUserToken == nullptr) return {KernelHandle(), CallNotAvailable};
  HANDLE token = nullptr;
  if (!wts().wtsQueryUserToken(session, &token)) return {KernelHandle(), lastFailure()};
  return {KernelHandle(token), NoSystemError};
}

void EnvironmentBlockTraits::close(Handle block) noexcept {
  // A block exists only when USERENV made it, and userEnvironment makes none unless the destroy
  // entry was found with the create entry.
  userEnv().destroyEnvironmentBlock(block);
}

SystemResult<EnvironmentBlock> userEnvironment(const KernelHandle& userToken) {
  const UserEnvEntries& entries = userEnv();
  if (entries.createEnvironmentBlock == nullptr || entries.destroyEnvironmentBlock == nullptr)
    return {EnvironmentBlock(), CallNotAvailable};
  void* block = nullptr;
  // FALSE: nothing of this process's environment (SYSTEM's, in a service) is passed on.
  if (!entries.createEnvironmentBlock(&block, userToken.get(), FALSE))
    return {EnvironmentBlock(), lastFailure()};
  return {EnvironmentBlock(block), NoSystemError};
}

SystemResult<KernelHandle> startProcessAsUser(const KernelHandle& userToken,
                                              const UserProcessStart& start) {
  SystemResult<EnvironmentBlock> environment = userEnvironment(userToken);
  if (!environment.ok()) return {KernelHandle(), environment.error};
  // CreateProcessAsUserW may write into the command line and the desktop name, so both are
  // handed over in buffers of their own, terminated.
  std::vector<wchar_t> commandLine(start.commandLine.begin(), start.commandLine.end());
  commandLine.push_back(L'\0');
  std::vector<wchar_t> desktop(start.desktop.begin(), start.desktop.end());
  desktop.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.lpDesktop = start.desktop.empty() ? nullptr : desktop.data();
  if (start.hidden) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
  }
  PROCESS_INFORMATION started{};
  // bInheritHandles FALSE: no handle of this process reaches the program.
  // CREATE_UNICODE_ENVIRONMENT: the block of CreateEnvironmentBlock is UTF-16.
  const DWORD flags =
      CREATE_UNICODE_ENVIRONMENT | (start.breakAwayFromJob ? CREATE_BREAKAWAY_FROM_JOB : 0);
  if (!CreateProcessAsUserW(
          userToken.get(), start.applicationPath.c_str(), commandLine.data(), nullptr, nullptr,
          FALSE, flags, environment.value.get(),
          start.currentDirectory.empty() ? nullptr : start.currentDirectory.c_str(), &startup,
          &started))
    return {KernelHandle(), lastFailure()};
  KernelHandle thread(started.hThread);
  return {KernelHandle(started.hProcess), NoSystemError};
}

}  // namespace vsk
