#include "framework/platform/ProcessApi.h"

#include "framework/platform/SystemModule.h"

#include <memory>

namespace vsk {

namespace {

std::unique_ptr<ProcessApi> sharedApi;
int users = 0;

void load(ProcessApi& api) {
  api.psApi = loadSystemModule(L"PsApi.dll");
  if (!api.psApi ||
      !lookUpEntry(api.psApi.get(), "GetProcessImageFileNameW", api.getProcessImageFileName))
    return;
  HMODULE kernel32 = kernel32Module();
  if (kernel32 == nullptr ||
      !lookUpEntry(kernel32, "CreateToolhelp32Snapshot", api.createToolhelp32Snapshot) ||
      !lookUpEntry(kernel32, "Process32FirstW", api.process32First) ||
      !lookUpEntry(kernel32, "Process32NextW", api.process32Next))
    return;
  lookUpEntry(kernel32, "QueryFullProcessImageNameW", api.queryFullProcessImageName);
  // Only now does the table count as usable.
  api.kernel32 = kernel32;
}

}  // namespace

ProcessApi* acquireProcessApi() {
  if (!sharedApi) {
    auto api = std::make_unique<ProcessApi>();
    load(*api);
    // Free what was loaded and forget every entry: an unusable table holds nothing.
    if (!api->usable()) *api = ProcessApi();
    sharedApi = std::move(api);
  }
  // Counted only once the table exists, so that a failed allocation leaves the count as it was.
  ++users;
  return sharedApi.get();
}

void releaseProcessApi() {
  if (users == 0) return;  // a release without an acquisition is ignored
  if (--users == 0) sharedApi.reset();
}

int processApiUsers() { return users; }

}  // namespace vsk
