#include "framework/platform/NtFileApi.h"

#include "framework/platform/SystemModule.h"

namespace vsk::nt {

const FileApi& fileApi() {
  static const FileApi api = [] {
    FileApi table;
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr || !lookUpEntry(ntdll, "NtCreateFile", table.createFile) ||
        !lookUpEntry(ntdll, "NtQueryDirectoryFile", table.queryDirectoryFile) ||
        !lookUpEntry(ntdll, "RtlNtStatusToDosError", table.statusToError))
      return FileApi();
    return table;
  }();
  return api;
}

SystemError errorOf(LONG status) {
  const FileApi& api = fileApi();
  const SystemError error = api.usable() ? api.statusToError(status) : ERROR_GEN_FAILURE;
  return error != NoSystemError ? error : ERROR_GEN_FAILURE;
}

}  // namespace vsk::nt
