#include "framework/platform/processes/ProcessApi.h"

#include "framework/platform/core/SystemLibrary.h"

#include <memory>

namespace vsk {

namespace {

std::unique_ptr<ProcessApi> sharedApi;
int users = 0;

// Usable only with PsApi.dll and every required entry; an unusable table holds no looked-up
// entry at all.
ProcessApi load() {
  ProcessApi api;
  const SystemLibrary psApi(L"PsApi.dll");
  api.getProcessImageFileName = psApi.entry("GetProcessImageFileNameW");
  if (api.getProcessImageFileName == nullptr) return ProcessApi();
  const SystemLibrary kernel32(L"kernel32.dll");
  api.createToolhelp32Snapshot = kernel32.entry("CreateToolhelp32Snapshot");
  api.process32First = kernel32.entry("Process32FirstW");
  api.process32Next = kernel32.entry("Process32NextW");
  if (api.createToolhelp32Snapshot == nullptr || api.process32First == nullptr ||
      api.process32Next == nullptr)
    return ProcessApi();
  api.queryFullProcessImageName = kernel32.entry("QueryFullProcessImageNameW");
  api.psApi = psApi.handle();
  // Only now does the table count as usable.
  api.kernel32 = kernel32.handle();
  return api;
}

}  // namespace

ProcessApi* acquireProcessApi() {
  if (!sharedApi) sharedApi = std::make_unique<ProcessApi>(load());
  // Counted only once the table exists, so that a failed allocation leaves the count as it was.
  ++users;
  return sharedApi.get();
}

void releaseProcessApi() {
  if (users == 0) return;
  if (--users == 0) sharedApi.reset();
}

int processApiUsers() { return users; }

}  // namespace vsk
