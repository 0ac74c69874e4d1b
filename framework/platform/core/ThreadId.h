// The operating system's identifier of the calling thread, for code that keys per-thread state
// without reaching the system's headers.
#pragma once

#include <cstdint>

namespace vsk {

std::uint32_t currentThreadId();

}  // namespace vsk
