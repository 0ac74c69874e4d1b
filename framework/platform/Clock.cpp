#include "framework/platform/Clock.h"

#include "framework/platform/Win.h"

namespace vsk {

namespace {

void systemPause(std::uint32_t milliseconds) { Sleep(milliseconds); }

PauseFunction currentPause = systemPause;

}  // namespace

void pause(std::uint32_t milliseconds) { currentPause(milliseconds); }

PauseFunction replacePause(PauseFunction pause) {
  PauseFunction before = currentPause;
  currentPause = pause != nullptr ? pause : systemPause;
  return before;
}

}  // namespace vsk
