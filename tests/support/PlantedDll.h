// A psapi.dll planted beside a program, as anybody could put one into a download or temporary
// folder, and the setting that makes Wine take it where the search order reaches it.
#pragma once

#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"

#include <optional>
#include <string>

namespace testing_support {

class PlantedPsApi {
 public:
  // Plants the module in the sandbox's root, beside the program of that file name. Under Wine the
  // built-in psapi.dll wins over any other unless native ones are preferred for the program.
  // WINEDLLOVERRIDES=psapi=n,b would do that, but a child started from a test takes that variable
  // from the Unix environment of the test, not from its Windows environment; Wine's per-program
  // override in the registry, set while this lives, has the same effect.
  PlantedPsApi(const Sandbox& folder, const std::string& programName);

  bool planted() const { return wasPlanted; }
  // Whether a program loaded the planted module (it leaves a marker beside itself).
  bool loaded() const;

 private:
  const Sandbox& folder;
  bool wasPlanted = false;
  std::optional<RegistryValueOverride> preferNative;
};

}  // namespace testing_support
