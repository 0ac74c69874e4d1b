#include "tool/ProcessApi.h"

#include "framework/platform/SizedCall.h"

#include <memory>
#include <optional>
#include <string>

namespace vsk {

namespace {

std::unique_ptr<ProcessApi> sharedApi;
int users = 0;

template <typename Fn>
bool lookUp(HMODULE module, const char* name, Fn& entry) {
  // GetProcAddress hands out every entry as FARPROC; the detour through void* is the portable way
  // to the entry's real type.
  entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return entry != nullptr;
}

// Installers start this program from download and temporary folders, often elevated. A bare name
// would be searched for in the program's own folder first, where anybody may have put a DLL of
// that name, so a system module is loaded only by its full path in the system folder. The altered
// search path makes the module's own imports come from that folder too.
ModuleHandle loadSystemModule(const char* name) {
  std::optional<std::string> folder = systemDirectory();
  if (!folder || folder->empty()) return ModuleHandle();
  std::string path = *folder;
  if (path.back() != '\\') path += '\\';
  path += name;
  return ModuleHandle(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

void load(ProcessApi& api) {
  api.psApi = loadSystemModule("PsApi.dll");
  if (!api.psApi ||
      !lookUp(api.psApi.get(), "GetProcessImageFileNameA", api.getProcessImageFileName))
    return;
  ModuleHandle kernel32 = loadSystemModule("Kernel32.dll");
  if (!kernel32) return;
  HMODULE k = kernel32.get();
  if (!lookUp(k, "CreateToolhelp32Snapshot", api.createToolhelp32Snapshot) ||
      !lookUp(k, "Process32First", api.process32First) ||
      !lookUp(k, "Process32Next", api.process32Next) ||
      !lookUp(k, "Module32First", api.module32First) ||
      !lookUp(k, "Module32Next", api.module32Next))
    return;
  lookUp(k, "GetProcessId", api.getProcessId);
  lookUp(k, "QueryFullProcessImageNameA", api.queryFullProcessImageName);
  // Only now does the table count as usable.
  api.kernel32 = std::move(kernel32);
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
