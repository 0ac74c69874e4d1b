#include "framework/platform/UserSessions.h"

#include "framework/platform/ModuleFileName.h"
#include "framework/platform/SizedCall.h"
#include "framework/platform/SystemModule.h"
#include "framework/platform/Win.h"

#include <utility>
#include <vector>

namespace vsk {

namespace {

// Declared here rather than taken from <wtsapi32.h> and <userenv.h>: the entries are looked up
// at run time, and their types are all the program needs of those headers.
using WtsQueryUserTokenFn = BOOL(WINAPI*)(ULONG, PHANDLE);
using CreateEnvironmentBlockFn = BOOL(WINAPI*)(LPVOID*, HANDLE, BOOL);
using DestroyEnvironmentBlockFn = BOOL(WINAPI*)(LPVOID);

struct Table {
  WtsQueryUserTokenFn wtsQueryUserToken = nullptr;
  CreateEnvironmentBlockFn createEnvironmentBlock = nullptr;
  DestroyEnvironmentBlockFn destroyEnvironmentBlock = nullptr;
};

// Loaded once and kept until the process ends, like USER32: an environment block made by
// USERENV must be freed by it.
Table load() {
  Table table;
  if (HMODULE wts = loadSystemModule(L"wtsapi32.dll").release(); wts != nullptr)
    lookUpEntry(wts, "WTSQueryUserToken", table.wtsQueryUserToken);
  if (HMODULE userenv = loadSystemModule(L"userenv.dll").release(); userenv != nullptr) {
    lookUpEntry(userenv, "CreateEnvironmentBlock", table.createEnvironmentBlock);
    lookUpEntry(userenv, "DestroyEnvironmentBlock", table.destroyEnvironmentBlock);
  }
  return table;
}

const Table& table() {
  static const Table loaded = load();
  return loaded;
}

}  // namespace

SystemResult<KernelHandle> sessionUserToken(std::uint32_t session) {
  if (table().wtsQueryUserToken == nullptr) return {KernelHandle(), CallNotAvailable};
  HANDLE token = nullptr;
  if (!table().wtsQueryUserToken(session, &token)) return {KernelHandle(), lastFailure()};
  return {KernelHandle(token), NoSystemError};
}

EnvironmentBlock::EnvironmentBlock(EnvironmentBlock&& other) noexcept
    : block(std::exchange(other.block, nullptr)) {}

EnvironmentBlock& EnvironmentBlock::operator=(EnvironmentBlock&& other) noexcept {
  if (this != &other) {
    EnvironmentBlock old(std::exchange(block, std::exchange(other.block, nullptr)));
  }
  return *this;
}

EnvironmentBlock::~EnvironmentBlock() {
  // A block exists only when USERENV made it, so its destroy entry was found with it.
  if (block == nullptr || table().destroyEnvironmentBlock == nullptr) return;
  const DWORD lastError = GetLastError();
  table().destroyEnvironmentBlock(block);
  SetLastError(lastError);
}

SystemResult<EnvironmentBlock> userEnvironment(const KernelHandle& userToken) {
  if (table().createEnvironmentBlock == nullptr || table().destroyEnvironmentBlock == nullptr)
    return {EnvironmentBlock(), CallNotAvailable};
  void* block = nullptr;
  // FALSE: nothing of this process's environment (SYSTEM's, in a service) is passed on.
  if (!table().createEnvironmentBlock(&block, userToken.get(), FALSE))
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
  // CREATE_UNICODE_ENVIRONMENT: the block of CreateEnvironmentBlock is UTF-16.
  if (!CreateProcessAsUserW(
          userToken.get(), start.applicationPath.c_str(), commandLine.data(), nullptr, nullptr,
          start.inheritHandles ? TRUE : FALSE, CREATE_UNICODE_ENVIRONMENT, environment.value.get(),
          start.currentDirectory.empty() ? nullptr : start.currentDirectory.c_str(), &startup,
          &started))
    return {KernelHandle(), lastFailure()};
  KernelHandle thread(started.hThread);
  return {KernelHandle(started.hProcess), NoSystemError};
}

std::optional<std::wstring> runningProgramPath() { return wideModuleFileName(nullptr); }

std::optional<std::wstring> systemFolderPath() {
  return callForText([](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
}

}  // namespace vsk
