// Whether the case mapping under test is that of ANSI code page 1252, so that rows beyond A to Z
// hold: on Windows when the system's ANSI code page is 1252, never in the native build, whose
// mapping is ASCII only.
#pragma once

namespace testing_support {

bool ansiCodePageIs1252();

}  // namespace testing_support
