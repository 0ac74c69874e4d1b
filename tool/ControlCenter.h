// Stopping the suite's control-center program, so that an installer can replace its files.
#pragma once

#include "tool/Process.h"

#include <cstdint>

class CopyLauncher;

// A control center still running after all its windows were asked gets this long before it is
// terminated.
inline constexpr std::uint32_t ControlCenterGraceMs = 3000;

// What a copy started for a user's session (see SessionCopies.h) takes: its start, one request
// to each window of the control center (RequestSpacingMs each), the grace time and the wait after
// a termination. The run that started the copies waits until every one has ended; the
// cap only guards against one that hangs, and allows for 500 windows, far more than a control
// center has (hidden and IME windows included): 1 s + 500 x 100 ms + 3 s + 5 s = 59 s.
inline constexpr std::uint32_t CopyStartAllowanceMs = 1000;
inline constexpr std::uint32_t CopyWindowsAllowance = 500;
inline constexpr std::uint32_t CopyWaitCapMs = CopyStartAllowanceMs +
                                               CopyWindowsAllowance * RequestSpacingMs +
                                               ControlCenterGraceMs + TerminationWaitMs;

// Asks every top-level window of the running "TarviskCC.exe" (the one in the caller's session,
// if there is one) to quit, on each desktop of the window station from a thread on that desktop.
// A program of the caller's session still running after all its windows were asked, or with no
// window on any desktop this run could see, gets the grace time and is then terminated; this
// returns once it has gone. One whose request the system refused is left running, and so is one
// that runs only in another session. Prints nothing.
//
// A run in the services' session (as SYSTEM) first starts a copy of this program in each user's
// session where the control center runs, which stops it there, and waits until all have ended.
void stopControlCenter();
// The same with the system's side of the copies given (tests).
void stopControlCenter(CopyLauncher& launcher);
