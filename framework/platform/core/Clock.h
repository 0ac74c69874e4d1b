// The one clock the program pauses, waits and reads the time by. Tests put a pause, a wait or a
// time of their own in its place, so that they can count and space the pauses between the
// delete's attempts, the waits for the control center's end after each request, its grace time,
// the termination's wait and the bound on the requests, without waiting for real.
#pragma once

#include <cstdint>

namespace vsk {

using PauseFunction = void (*)(std::uint32_t milliseconds);

// Pauses the calling thread (Sleep, unless a test has put another pause in its place).
void pause(std::uint32_t milliseconds);

// Puts pause in place of the system's (nullptr: the system's again) and returns the one before.
PauseFunction replacePauseForTesting(PauseFunction pause);

// Waits at most timeoutMs (0: only looks) for a system object, a process, to be signalled; true
// when it is. WaitForSingleObject, unless a test has put another wait in its place.
using WaitFunction = bool (*)(void* object, std::uint32_t timeoutMs);
bool waitForSignal(void* object, std::uint32_t timeoutMs);
WaitFunction replaceWaitForTesting(WaitFunction wait);

// Milliseconds since some fixed moment of the system's (GetTickCount64: steady, never wraps in a
// process's life), for measuring how long something took; only differences mean anything.
using NowFunction = std::uint64_t (*)();
std::uint64_t nowMs();
NowFunction replaceNowForTesting(NowFunction now);

// What is left of a time span that began at startMs, as a timeout (0 once it has passed).
std::uint32_t msLeft(std::uint64_t startMs, std::uint32_t spanMs);

}  // namespace vsk
