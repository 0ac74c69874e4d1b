#include "framework/platform/core/Clock.h"

#include "framework/platform/core/Win.h"

namespace vsk {

namespace {

void systemPause(std::uint32_t milliseconds) { Sleep(milliseconds); }

PauseFunction currentPause = systemPause;

bool systemWait(void* object, std::uint32_t timeoutMs) {
  return WaitForSingleObject(object, timeoutMs) == WAIT_OBJECT_0;
}

WaitFunction currentWait = systemWait;

}  // namespace

void pause(std::uint32_t milliseconds) { currentPause(milliseconds); }

PauseFunction replacePause(PauseFunction pause) {
  PauseFunction before = currentPause;
  currentPause = pause != nullptr ? pause : systemPause;
  return before;
}

bool waitForSignal(void* object, std::uint32_t timeoutMs) { return currentWait(object, timeoutMs); }

WaitFunction replaceWait(WaitFunction wait) {
  WaitFunction before = currentWait;
  currentWait = wait != nullptr ? wait : systemWait;
  return before;
}

}  // namespace vsk
