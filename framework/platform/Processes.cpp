#include "framework/platform/Processes.h"

#include "framework/platform/Clock.h"
#include "framework/platform/Win.h"

namespace vsk {

namespace {
SystemResult<KernelHandle> openProcess(DWORD access, std::uint32_t id) {
  KernelHandle process(OpenProcess(access, FALSE, id));
  if (!process) return {KernelHandle(), static_cast<SystemError>(GetLastError())};
  return {std::move(process), NoSystemError};
}
}  // namespace

static_assert(StillActiveExitCode == STILL_ACTIVE);

std::uint32_t currentProcessId() { return GetCurrentProcessId(); }

SystemResult<KernelHandle> openProcessForWatching(std::uint32_t id) {
  SystemResult<KernelHandle> limited =
      openProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, id);
  if (limited.ok()) return limited;
  return openProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, id);
}

SystemResult<KernelHandle> openProcessForTermination(std::uint32_t id) {
  return openProcess(PROCESS_TERMINATE, id);
}

SystemResult<std::uint32_t> processExitCode(const KernelHandle& process) {
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process.get(), &exitCode))
    return {0, static_cast<SystemError>(GetLastError())};
  return {exitCode, NoSystemError};
}

bool waitForProcessEnd(const KernelHandle& process, std::uint32_t timeoutMs) {
  return process && waitForSignal(process.get(), timeoutMs);
}

}  // namespace vsk
