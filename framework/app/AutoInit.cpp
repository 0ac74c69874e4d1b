#include "framework/app/AutoInit.h"

#include "framework/console/Console.h"

namespace vsk {

namespace {
TearDownHook ownProcessRelease = nullptr;
}

void setOwnProcessRelease(TearDownHook hook) { ownProcessRelease = hook; }

bool createAll() { return true; }

void tearDownFramework() {
  deleteConsole();
  if (ownProcessRelease != nullptr) ownProcessRelease();
}

}  // namespace vsk
