// What a thin wrapper over a system call hands back: its result together with the system's error
// code, instead of leaving the code in the thread's last error for the caller to pick up in time.
#pragma once

#include <cstdint>
#include <utility>

namespace vsk {

// The system's error codes (ERROR_SUCCESS is 0), without the Windows headers.
using SystemError = std::uint32_t;
inline constexpr SystemError NoSystemError = 0;
// The error of a call whose entry the system lacks (ERROR_CALL_NOT_IMPLEMENTED).
inline constexpr SystemError CallNotAvailable = 120;

// The thread's last error, read right after a call that failed: ERROR_GEN_FAILURE when the call
// set none, so that a failure never reads as success.
SystemError lastFailure();

// A call that hands back a value returns SystemResult<T>: the value, and the error that tells
// whether it holds one. A call that has no value to hand back (a post, a termination, a change
// of the current directory) returns its SystemError alone, NoSystemError on success: that is the
// one form for such calls, rather than a SystemResult of nothing. std::optional is kept for an
// answer whose absence is no failure (a text without an exact ANSI form, say).
template <typename T>
struct SystemResult {
  T value{};
  SystemError error = NoSystemError;

  [[nodiscard]] bool ok() const { return error == NoSystemError; }
};

}  // namespace vsk
