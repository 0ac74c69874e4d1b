// Where the tests run. Tests that change HKLM run only under Wine, in the build's private prefix,
// or on a disposable machine that opts in with TVSWEEP_DISPOSABLE_MACHINE=1.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

bool runningUnderWine();
bool machineMayBeChanged();

// The folder of the running test program; the program under test and the fixtures are built
// beside it.
std::string binaryFolder();
std::string binaryPath(const std::string& fileName);

}  // namespace testing_support

#define REQUIRE_DISPOSABLE_MACHINE()                                                   \
  do {                                                                                 \
    if (!testing_support::machineMayBeChanged())                                       \
      GTEST_SKIP() << "changes HKLM: runs only under Wine or on a disposable machine"; \
  } while (0)
