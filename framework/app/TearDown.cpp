#include "framework/app/TearDown.h"

#include "framework/console/Console.h"
#include "framework/singletons/AutoInit.h"

namespace vsk {

namespace {
TearDownHook ownProcessRelease = nullptr;
}

void setOwnProcessRelease(TearDownHook hook) { ownProcessRelease = hook; }

void tearDownFramework() {
  destroyAll();
  deleteConsole();
  if (ownProcessRelease != nullptr) ownProcessRelease();
}

}  // namespace vsk
