// The native build maps A to Z only (CaseMappingAscii.cpp): no row of code page 1252 holds.
#include "tests/framework/files/AnsiCodePage.h"

namespace testing_support {

bool ansiCodePageIs1252() { return false; }

}  // namespace testing_support
