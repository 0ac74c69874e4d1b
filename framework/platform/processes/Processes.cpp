#include "framework/platform/processes/Processes.h"

#include "framework/platform/core/Clock.h"
#include "framework/platform/core/SizedCall.h"
#include "framework/platform/core/TestingHook.h"
#include "framework/platform/core/Win.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vsk {

namespace {

#ifdef _WIN64
// The size field of a process entry must name the UTF-16 layout of 64-bit Windows.
static_assert(sizeof(PROCESSENTRY32W) == 568);
#endif

HANDLE WINAPI systemOpenProcess(DWORD access, BOOL inherit, DWORD id) {
  return OpenProcess(access, inherit, id);
}

OpenProcessFunction currentOpenProcess = systemOpenProcess;

SystemResult<KernelHandle> openProcess(DWORD access, std::uint32_t id) {
  KernelHandle process(currentOpenProcess(access, FALSE, id));
  if (!process) return {KernelHandle(), lastFailure()};
  return {std::move(process), NoSystemError};
}

ProcessEntry entryOf(const PROCESSENTRY32W& entry) {
  // The name is read within its array, whether the system terminated it or not.
  const std::wstring_view whole(entry.szExeFile, std::size(entry.szExeFile));
  return {entry.th32ProcessID, std::wstring(whole.substr(0, whole.find(L'\0')))};
}

}  // namespace

static_assert(StillActiveExitCode == STILL_ACTIVE);

std::uint32_t currentProcessId() { return GetCurrentProcessId(); }

SystemResult<bool> currentProcessInJob() {
  BOOL inJob = FALSE;
  // A null job asks about any job.
  if (!IsProcessInJob(GetCurrentProcess(), nullptr, &inJob)) return {false, lastFailure()};
  return {inJob != FALSE, NoSystemError};
}

SystemResult<KernelHandle> openProcessForWatching(std::uint32_t id) {
  return openProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, id);
}

SystemResult<KernelHandle> openProcessForTermination(std::uint32_t id) {
  return openProcess(PROCESS_TERMINATE, id);
}

OpenProcessFunction replaceOpenProcessForTesting(OpenProcessFunction open) {
  return replaceForTesting(currentOpenProcess, open, &systemOpenProcess);
}

SystemResult<std::uint32_t> processExitCode(const KernelHandle& process) {
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process.get(), &exitCode)) return {0, lastFailure()};
  return {exitCode, NoSystemError};
}

bool waitForProcessEnd(const KernelHandle& process, std::uint32_t timeoutMs) {
  return process && waitForSignal(process.get(), timeoutMs);
}

SystemResult<std::vector<ProcessEntry>> listProcesses(const ProcessApi& api) {
  if (!api.usable()) return {{}, CallNotAvailable};
  SnapshotHandle snapshot(api.createToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return {{}, lastFailure()};
  std::vector<ProcessEntry> processes;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  BOOL more = api.process32First(snapshot.get(), &entry);
  for (; more; more = api.process32Next(snapshot.get(), &entry))
    processes.push_back(entryOf(entry));
  // The walk ends with ERROR_NO_MORE_FILES; any other error cut the list short.
  const DWORD error = GetLastError();
  if (error != ERROR_NO_MORE_FILES && error != ERROR_SUCCESS)
    return {std::move(processes), static_cast<SystemError>(error)};
  return {std::move(processes), NoSystemError};
}

SystemResult<std::wstring> processImagePath(const ProcessApi& api, const KernelHandle& process,
                                            std::size_t initialSize) {
  if (api.queryFullProcessImageName == nullptr) return {{}, CallNotAvailable};
  // QueryFullProcessImageNameW fails with ERROR_INSUFFICIENT_BUFFER when the buffer is too small
  // (and writes the length without the NUL when it fits); a buffer twice the size is then tried,
  // up to the longest path, past which the path fails with ERROR_FILENAME_EXCED_RANGE.
  return readGrowing<wchar_t>(
      [&api, &process](wchar_t* buffer, std::size_t size) -> SystemResult<std::size_t> {
        const std::size_t larger =
            size >= MaxTextSize<wchar_t> ? 0 : std::min(size * 2, MaxTextSize<wchar_t>);
        DWORD length = static_cast<DWORD>(size);
        if (api.queryFullProcessImageName(process.get(), 0, buffer, &length))
          return {length < size ? length + 1 : larger, NoSystemError};
        const SystemError error = lastFailure();
        if (error == ERROR_INSUFFICIENT_BUFFER) return {larger, NoSystemError};
        return {0, error};
      },
      initialSize);
}

SystemResult<std::uint32_t> processSessionId(const ProcessApi& api, std::uint32_t id) {
  DWORD session = 0;
  if (!api.processIdToSessionId(id, &session)) return {0, lastFailure()};
  return {session, NoSystemError};
}

SystemError terminateProcess(const ProcessApi& api, const KernelHandle& process,
                             std::uint32_t exitCode) {
  if (api.terminateProcess == nullptr) return CallNotAvailable;
  return api.terminateProcess(process.get(), exitCode) ? NoSystemError : lastFailure();
}

}  // namespace vsk
