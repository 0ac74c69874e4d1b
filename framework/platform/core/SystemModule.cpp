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

std::optional<SystemModuleLoad> systemModuleLoad(std::wstring_view name, bool searchFlagsKnown,
                                                 const std::optional<std::wstring>& systemFolder) {
  if (searchFlagsKnown) return SystemModuleLoad{std::wstring(name), LOAD_LIBRARY_SEARCH_SYSTEM32};
  if (!systemFolder || systemFolder->empty()) return std::nullopt;
  std::wstring path = *systemFolder;
  if (path.back() != L'\\') path += L'\\';
  path += name;
  return SystemModuleLoad{std::move(path), LOAD_WITH_ALTERED_SEARCH_PATH};
}

std::optional<std::wstring> systemFolderPath() {
  SystemResult<std::wstring> folder =
      callForText([](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
  if (!folder.ok()) return std::nullopt;
  return std::move(folder.value);
}

std::optional<SystemModuleLoad> systemModuleLoad(std::wstring_view name) {
  if (searchFlagsKnown()) return systemModuleLoad(name, true, std::nullopt);
  return systemModuleLoad(name, false, systemFolderPath());
}

ModuleHandle loadSystemModule(std::wstring_view name) {
  std::optional<SystemModuleLoad> load = systemModuleLoad(name);
  if (!load) return ModuleHandle();
  return ModuleHandle(LoadLibraryExW(load->path.c_str(), nullptr, load->flags));
}

}  // namespace vsk
