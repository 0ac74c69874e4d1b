// The one clock the program pauses by. Tests put a pause of their own in its place, so that they
// can count and space the pauses of the delete's retries and of the requests to the control
// center without waiting for real.
#pragma once

#include <cstdint>

namespace vsk {

using PauseFunction = void (*)(std::uint32_t milliseconds);

// Pauses the calling thread (Sleep, unless a test has put another pause in its place).
void pause(std::uint32_t milliseconds);

// Puts pause in place of the system's (nullptr: the system's again) and returns the one before.
PauseFunction replacePause(PauseFunction pause);

}  // namespace vsk
