#include "tests/framework/files/AnsiCodePage.h"

#include "framework/platform/core/Win.h"

#include <cstdlib>
#include <cstring>

namespace testing_support {

bool ansiCodePageIs1252() { return GetACP() == 1252; }

bool ansiCodePageIs932() { return GetACP() == 932; }

bool codePage932Required() {
  const char* wanted = std::getenv("TVSWEEP_CODE_PAGE");
  return wanted != nullptr && std::strcmp(wanted, "932") == 0;
}

}  // namespace testing_support
