#include "framework/platform/core/Clock.h"

#include "framework/platform/core/TestingHook.h"
#include "framework/platform/core/Win.h"

namespace vsk {

namespace {

void systemPause(std::uint32_t milliseconds) { Sleep(milliseconds); }

PauseFunction currentPause = systemPause;

bool systemWait(void* object, std::uint32_t timeoutMs) {
  return WaitForSingleObject(object, timeoutMs) == WAIT_OBJECT_0;
}

WaitFunction currentWait = systemWait;

std::uint64_t systemNow() { return GetTickCount64(); }

NowFunction currentNow = systemNow;

}  // namespace

void pause(std::uint32_t milliseconds) { currentPause(milliseconds); }

PauseFunction replacePauseForTesting(PauseFunction pause) {
  return replaceForTesting(currentPause, pause, systemPause);
}

bool waitForSignal(void* object, std::uint32_t timeoutMs) { return currentWait(object, timeoutMs); }

WaitFunction replaceWaitForTesting(WaitFunction wait) {
  return replaceForTesting(currentWait, wait, systemWait);
}

std::uint64_t nowMs() { return currentNow(); }

NowFunction replaceNowForTesting(NowFunction now) {
  return replaceForTesting(currentNow, now, systemNow);
}

std::uint32_t msLeft(std::uint64_t startMs, std::uint32_t spanMs) {
  const std::uint64_t now = nowMs();
  // A clock of a test may stand still or even go back; neither gives more than the span.
  const std::uint64_t passed = now > startMs ? now - startMs : 0;
  return passed >= spanMs ? 0 : static_cast<std::uint32_t>(spanMs - passed);
}

}  // namespace vsk
