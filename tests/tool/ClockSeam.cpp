#include "tests/tool/ClockSeam.h"

#include "framework/platform/core/Win.h"

namespace testing_support {

namespace {

// Written by the thread that waits, which may be one the program started for another desktop;
// the test reads them once the program's call has returned.
std::vector<WaitTaken> waitsTaken;
std::vector<std::uint32_t> pausesTaken;

std::uint64_t testNow = 0;

std::uint64_t readTestNow() { return testNow; }

// Sets the test's time to 0 before it takes the system's place.
vsk::NowFunction testTimeFromZero() {
  testNow = 0;
  return readTestNow;
}

void recordPause(std::uint32_t milliseconds) { pausesTaken.push_back(milliseconds); }

bool record(std::uint32_t timeoutMs, bool signalled) {
  if (timeoutMs > 0) waitsTaken.push_back({timeoutMs, signalled});
  return signalled;
}

}  // namespace

bool lookInsteadOfWaiting(void* object, std::uint32_t timeoutMs) {
  return record(timeoutMs, WaitForSingleObject(object, 0) == WAIT_OBJECT_0);
}

bool waitForReal(void* object, std::uint32_t timeoutMs) {
  return record(timeoutMs, WaitForSingleObject(object, timeoutMs) == WAIT_OBJECT_0);
}

ClockSeam::ClockSeam(vsk::WaitFunction wait)
    : waitSeam(vsk::replaceWaitForTesting, wait),
      pauseSeam(vsk::replacePauseForTesting, recordPause) {
  waitsTaken.clear();
  pausesTaken.clear();
}

const std::vector<WaitTaken>& ClockSeam::waits() { return waitsTaken; }

std::vector<std::uint32_t> ClockSeam::timeouts() {
  std::vector<std::uint32_t> all;
  for (const WaitTaken& wait : waitsTaken) all.push_back(wait.timeoutMs);
  return all;
}

const std::vector<std::uint32_t>& ClockSeam::pauses() { return pausesTaken; }

TestTime::TestTime() : nowSeam(vsk::replaceNowForTesting, testTimeFromZero()) {}

void TestTime::advance(std::uint32_t milliseconds) { testNow += milliseconds; }

}  // namespace testing_support
