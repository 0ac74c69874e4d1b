#include "tests/framework/files/AnsiCodePage.h"

#include "framework/platform/Win.h"

namespace testing_support {

bool ansiCodePageIs1252() { return GetACP() == 1252; }

}  // namespace testing_support
