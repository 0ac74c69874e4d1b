// The native build maps A to Z only (CaseMappingAscii.cpp), so no row of code page 1252 holds, and
// its lead bytes are those of code page 932 (LeadBytes932.cpp), so every row of that one does.
#include "tests/framework/files/AnsiCodePage.h"

namespace testing_support {

bool ansiCodePageIs1252() { return false; }

bool ansiCodePageIs932() { return true; }

bool codePage932Required() { return true; }

}  // namespace testing_support
