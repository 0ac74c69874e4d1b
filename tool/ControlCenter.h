// Stopping the suite's control-center program, so that an installer can replace its files.
#pragma once

#include "tool/Process.h"

#include <cstdint>

// A control center still running after all its windows were asked gets this long before it is
// terminated.
inline constexpr std::uint32_t ControlCenterGraceMs = 3000;

// The longest a run's own stop takes, whatever the control center does: its requests until
// RequestTimeBoundMs have passed and the wait after the last one, the grace time and the wait
// after a termination (10 s + 100 ms + 3 s + 5 s = 18.1 s), besides the listing of processes,
// windows and desktops, which waits for no other program.
inline constexpr std::uint32_t OwnStopBoundMs =
    RequestTimeBoundMs + RequestSpacingMs + ControlCenterGraceMs + TerminationWaitMs;

// What a copy started for a user's session (see SessionCopies.h) takes: its start and its own
// stop (1 s + 18.1 s = 19.1 s). The run that started the copies waits until every one has ended;
// this cap, shared by all copies, only guards against one that hangs.
inline constexpr std::uint32_t CopyStartAllowanceMs = 1000;
inline constexpr std::uint32_t CopyWaitCapMs = CopyStartAllowanceMs + OwnStopBoundMs;

// So a run as SYSTEM takes at most the cap and its own stop (37.2 s), one in a user's session
// its own stop.
inline constexpr std::uint32_t SystemRunBoundMs = CopyWaitCapMs + OwnStopBoundMs;
static_assert(OwnStopBoundMs == 18100 && CopyWaitCapMs == 19100 && SystemRunBoundMs == 37200,
              "the bounds that README.md and docs/reference.md state");

// Asks every top-level window of the running "TarviskCC.exe" (the one in the caller's session,
// if there is one) to quit, on each desktop of the window station from a thread on that desktop,
// for at most RequestTimeBoundMs. A program of the caller's session still running after all its
// windows were asked or that time ran out, or with no window on any desktop this run could see,
// gets the grace time and is then terminated; this returns once it has gone. One whose request
// the system refused is left running, and so is one that runs only in another session. Prints
// nothing.
//
// A run in the services' session (as SYSTEM) first starts a copy of this program in each user's
// session where the control center runs, which stops it there, and waits until all have ended
// (at most CopyWaitCapMs). The copies' system side is copyLauncher() (SessionCopies.h).
void stopControlCenter();
