// Stopping the suite's control-center program, so that an installer can replace its files.
#pragma once

#include "tool/Process.h"

#include <cstdint>

class CopyLauncher;

// A control center still running after all its windows were asked gets this long before it is
// terminated.
inline constexpr std::uint32_t ControlCenterGraceMs = 3000;

// The longest a copy started for a user's session may take (see SessionCopies.h): its start,
// a request to each window of the control center (the time allows for 20), the grace time and the
// wait after a termination. A copy that takes longer is left to finish on its own.
inline constexpr std::uint32_t CopyStartAllowanceMs = 1000;
inline constexpr std::uint32_t CopyWindowsAllowance = 20;
inline constexpr std::uint32_t CopyLongestRunMs = CopyStartAllowanceMs +
                                                  CopyWindowsAllowance * RequestSpacingMs +
                                                  ControlCenterGraceMs + TerminationWaitMs;

// Asks every top-level window of the running "TarviskCC.exe" (the one in the caller's session,
// if there is one) to quit, on the caller's desktop and then on the other desktops of its window
// station; a program of the caller's session that is still running after all its windows were
// asked, or that has no window this run can see, gets the grace time and is then terminated, and
// this returns once it has gone. One with a window on another desktop that the request could not
// reach is left running. Prints nothing; a program that is not running, or runs in another
// session, is left as it is.
//
// A run in the services' session (as SYSTEM) first starts a copy of this program in each user's
// session where the control center runs, which stops it there, and waits for all of them.
void stopControlCenter();
// The same with the system's side of the copies given (tests).
void stopControlCenter(CopyLauncher& launcher);
