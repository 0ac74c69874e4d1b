// The ANSI code page under test. On Windows it is the system's; the native build maps case by ASCII
// only and has the lead bytes of code page 932 (tests/native/support).
#pragma once

namespace testing_support {

// Whether the case mapping is that of code page 1252, so that rows beyond A to Z hold: on Windows
// when the system's ANSI code page is 1252, never in the native build.
bool ansiCodePageIs1252();

// Whether the lead bytes are those of code page 932: on Windows when the system's ANSI code page
// is 932, always in the native build.
bool ansiCodePageIs932();

// Whether this run was started to test code page 932 (TVSWEEP_CODE_PAGE=932 in the environment):
// the rows of that code page then fail, rather than skip, in any other.
bool codePage932Required();

}  // namespace testing_support
