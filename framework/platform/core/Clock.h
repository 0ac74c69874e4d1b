// The one clock the program pauses and waits by. Tests put a pause or a wait of their own in its
// place, so that they can count and space the pauses between the delete's attempts, the waits
// for the control center's end after each request, its grace time and the termination's wait,
// without waiting for real.
#pragma once

#include <cstdint>

namespace vsk {

using PauseFunction = void (*)(std::uint32_t milliseconds);

// Pauses the calling thread (Sleep, unless a test has put another pause in its place).
void pause(std::uint32_t milliseconds);

// Puts pause in place of the system's (nullptr: the system's again) and returns the one before.
PauseFunction replacePause(PauseFunction pause);

// Waits at most timeoutMs (0: only looks) for a system object, a process, to be signalled; true
// when it is. WaitForSingleObject, unless a test has put another wait in its place.
using WaitFunction = bool (*)(void* object, std::uint32_t timeoutMs);
bool waitForSignal(void* object, std::uint32_t timeoutMs);
WaitFunction replaceWait(WaitFunction wait);

}  // namespace vsk
