#include "framework/platform/core/SystemLibrary.h"

#include "framework/platform/core/SystemModule.h"

namespace vsk {

SystemLibrary::SystemLibrary(std::wstring_view name) noexcept {
  const ModuleHandle loadedNow = loadSystemModule(name);
  if (!loadedNow) return;
  // FROM_ADDRESS with the module's own base names exactly the module just loaded, never another
  // one of the same name.
  HMODULE pinned = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                         reinterpret_cast<LPCWSTR>(loadedNow.get()), &pinned))
    module = pinned;
}

EntryAddress entryOf(HMODULE module, const char* name) noexcept {
  return EntryAddress(module != nullptr ? GetProcAddress(module, name) : nullptr);
}

EntryAddress SystemLibrary::entry(const char* name) const noexcept { return entryOf(module, name); }

}  // namespace vsk
