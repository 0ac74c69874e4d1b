// The clock's waits and pauses, recorded: a test checks how long the program asked to wait, and
// after which waits the process it watched had ended, instead of reading the wall clock.
#pragma once

#include "framework/platform/core/Clock.h"
#include "tests/support/ScopedReplacement.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace testing_support {

struct WaitTaken {
  std::uint32_t timeoutMs;
  bool signalled;
  bool operator==(const WaitTaken&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const WaitTaken& wait) {
    return out << wait.timeoutMs << (wait.signalled ? " ms, signalled" : " ms");
  }
};

// Records each wait (those of 0 ms, which only look, are left out) and only looks, so that
// nothing is waited for.
bool lookInsteadOfWaiting(void* object, std::uint32_t timeoutMs);
// Records each wait and waits for real.
bool waitForReal(void* object, std::uint32_t timeoutMs);

// Puts a wait of the test's and a recording pause (which does not pause) in the clock's place
// while it lives, and starts the records afresh.
class ClockSeam {
 public:
  explicit ClockSeam(vsk::WaitFunction wait);

  static const std::vector<WaitTaken>& waits();
  static std::vector<std::uint32_t> timeouts();
  static const std::vector<std::uint32_t>& pauses();

 private:
  ScopedReplacement<vsk::WaitFunction> waitSeam;
  ScopedReplacement<vsk::PauseFunction> pauseSeam;
};

// A time of the test's in place of the system's (vsk::nowMs) while it lives: it starts at 0 and
// moves only when the test moves it, from its waits, say.
class TestTime {
 public:
  TestTime();

  static void advance(std::uint32_t milliseconds);

 private:
  ScopedReplacement<vsk::NowFunction> nowSeam;
};

}  // namespace testing_support
