#include "framework/app/TearDown.h"

#include "framework/app/AutoInit.h"
#include "framework/console/Console.h"

namespace vsk {

namespace {
TearDownStep finalStep = nullptr;
}

bool setFinalTearDownStep(TearDownStep step) {
  if (step != nullptr && finalStep != nullptr && step != finalStep) return false;
  finalStep = step;
  return true;
}

void tearDownFramework() {
  destroyAll();
  deleteConsole();
  if (finalStep != nullptr) finalStep();
}

}  // namespace vsk
