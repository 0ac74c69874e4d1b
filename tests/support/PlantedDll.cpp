#include "tests/support/PlantedDll.h"

#include "framework/platform/core/Win.h"
#include "tests/support/Wine.h"

namespace testing_support {

PlantedPsApi::PlantedPsApi(const Sandbox& folder, const std::string& programName) : folder(folder) {
  wasPlanted = CopyFileA(binaryPath("planted_psapi.dll").c_str(), folder.path("psapi.dll").c_str(),
                         FALSE) != FALSE;
  if (runningUnderWine()) {
    preferNative.emplace(HKEY_CURRENT_USER,
                         "Software\\Wine\\AppDefaults\\" + programName + "\\DllOverrides", "psapi");
    preferNative->setString("native,builtin");
  }
}

bool PlantedPsApi::loaded() const { return folder.exists("psapi-loaded.txt"); }

}  // namespace testing_support
