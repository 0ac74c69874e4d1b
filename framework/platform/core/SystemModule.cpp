#include "framework/platform/core/SystemModule.h"

#include "framework/platform/core/SizedCall.h"
#include "framework/platform/core/SystemLibrary.h"

#include <utility>

namespace vsk {

namespace {

bool searchFlagsKnown() {
  // KERNEL32 is mapped into every process, so asking for it loads nothing.
  // It is not pinned as a SystemLibrary would pin it: it is never unloaded.
  using AddDllDirectoryFn = DLL_DIRECTORY_COOKIE(WINAPI*)(PCWSTR);
  const AddDllDirectoryFn addDllDirectory =
      entryOf(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory");
  return addDllDirectory != nullptr;
}

}  // namespace

SystemResult<SystemModuleLoad> systemModuleLoad(std::wstring_view name, bool searchFlagsKnown,
                                                const SystemResult<std::wstring>& systemFolder) {
  if (searchFlagsKnown) return {{std::wstring(name), LOAD_LIBRARY_SEARCH_SYSTEM32}, NoSystemError};
  if (!systemFolder.ok()) return {SystemModuleLoad(), systemFolder.error};
  if (systemFolder.value.empty()) return {SystemModuleLoad(), ERROR_PATH_NOT_FOUND};
  std::wstring path = systemFolder.value;
  if (path.back() != L'\\') path += L'\\';
  path += name;
  return {{std::move(path), LOAD_WITH_ALTERED_SEARCH_PATH}, NoSystemError};
}

SystemResult<std::wstring> systemFolderPath() {
  return callForText([](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
}

SystemResult<SystemModuleLoad> systemModuleLoad(std::wstring_view name) {
  if (searchFlagsKnown()) return systemModuleLoad(name, true, SystemResult<std::wstring>());
  return systemModuleLoad(name, false, systemFolderPath());
}

ModuleHandle loadSystemModule(std::wstring_view name) {
  const SystemResult<SystemModuleLoad> load = systemModuleLoad(name);
  if (!load.ok()) return ModuleHandle();
  return ModuleHandle(LoadLibraryExW(load.value.path.c_str(), nullptr, load.value.flags));
}

}  // namespace vsk
