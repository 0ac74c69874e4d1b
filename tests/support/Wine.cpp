#include "tests/support/Wine.h"

#include "framework/platform/core/Win.h"
#include "framework/platform/files/ModuleFileName.h"

#include <cstdlib>
#include <cstring>

namespace testing_support {

bool runningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool machineMayBeChanged() {
  const char* optIn = std::getenv("TVSWEEP_DISPOSABLE_MACHINE");
  return runningUnderWine() || (optIn != nullptr && std::strcmp(optIn, "1") == 0);
}

std::string binaryFolder() {
  std::string path = vsk::moduleFileName(nullptr).value;
  std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string binaryPath(const std::string& fileName) { return binaryFolder() + "\\" + fileName; }

}  // namespace testing_support
