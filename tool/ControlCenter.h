// Stopping the suite's control-center program, so that an installer can replace its files.
#pragma once

#include <cstdint>

// How long a program that ignored every request still gets to end before it is terminated.
inline constexpr std::uint32_t ControlCenterGraceMs = 3000;

// Asks every top-level window of the running "TarviskCC.exe" (the one in the caller's session,
// if there is one) to quit; a program of the caller's session that is still running after all
// its windows were asked gets a grace time of 3 s and is then terminated, and this returns once
// it has gone. Prints nothing; a program that is not running, or runs in another session, is
// left as it is.
void stopControlCenter();
