#include "framework/platform/SystemModule.h"

#include "framework/platform/SizedCall.h"

#include <optional>
#include <string>

namespace vsk {

ModuleHandle loadSystemModule(const char* name) {
  std::optional<std::string> folder = systemDirectory();
  if (!folder || folder->empty()) return ModuleHandle();
  std::string path = *folder;
  if (path.back() != '\\') path += '\\';
  path += name;
  return ModuleHandle(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

}  // namespace vsk
