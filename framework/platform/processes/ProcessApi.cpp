#include "framework/platform/processes/ProcessApi.h"

#include "framework/platform/core/SystemLibrary.h"
#include "framework/platform/core/TestingHook.h"

#include <memory>
#include <utility>

namespace vsk {

namespace {

std::unique_ptr<ProcessApi> sharedApi;
int users = 0;

FARPROC systemLookup(HMODULE module, const char* name) { return entryOf(module, name); }

EntryLookupFunction currentLookup = systemLookup;

EntryAddress lookUp(const SystemLibrary& library, const char* name) {
  return EntryAddress(library.loaded() ? currentLookup(library.handle(), name) : nullptr);
}

}  // namespace

ProcessApi* acquireProcessApi() {
  if (!sharedApi) sharedApi = std::make_unique<ProcessApi>(loadProcessApi());
  // Counted only once the table exists, so that a failed allocation leaves the count as it was.
  ++users;
  return sharedApi.get();
}

void releaseProcessApi() {
  if (users == 0) return;
  if (--users == 0) sharedApi.reset();
}

int processApiUsers() { return users; }

// Usable only with PsApi.dll and every required entry; an unusable table holds no looked-up
// entry at all.
ProcessApi loadProcessApi() {
  ProcessApi api;
  const SystemLibrary psApi(L"PsApi.dll");
  api.getProcessImageFileName = lookUp(psApi, "GetProcessImageFileNameW");
  if (api.getProcessImageFileName == nullptr) return ProcessApi();
  const SystemLibrary kernel32(L"kernel32.dll");
  api.createToolhelp32Snapshot = lookUp(kernel32, "CreateToolhelp32Snapshot");
  api.process32First = lookUp(kernel32, "Process32FirstW");
  api.process32Next = lookUp(kernel32, "Process32NextW");
  api.module32First = lookUp(kernel32, "Module32FirstW");
  api.module32Next = lookUp(kernel32, "Module32NextW");
  if (api.createToolhelp32Snapshot == nullptr || api.process32First == nullptr ||
      api.process32Next == nullptr || api.module32First == nullptr || api.module32Next == nullptr)
    return ProcessApi();
  api.getProcessId = lookUp(kernel32, "GetProcessId");
  api.queryFullProcessImageName = lookUp(kernel32, "QueryFullProcessImageNameW");
  api.psApi = psApi.handle();
  // Only now does the table count as usable.
  api.kernel32 = kernel32.handle();
  return api;
}

EntryLookupFunction replaceEntryLookupForTesting(EntryLookupFunction lookup) {
  return replaceForTesting(currentLookup, lookup, &systemLookup);
}

ProcessApi replaceProcessApiForTesting(ProcessApi with) {
  if (!sharedApi) sharedApi = std::make_unique<ProcessApi>(loadProcessApi());
  return std::exchange(*sharedApi, with);
}

}  // namespace vsk
