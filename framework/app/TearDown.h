// The end of the framework's objects when the application goes, in the order they may use each
// other: the start-up singletons, then the shared console, then the program's own process record.
#pragma once

namespace vsk {

// Destroys the registered singletons, last registered first, and the registry
// (framework/singletons/AutoInit.h); then the shared console; then the program's own process
// record through the hook below.
void tearDownFramework();

// Called by the teardown after the console is gone: releases the program's own process record.
using TearDownHook = void (*)();
void setOwnProcessRelease(TearDownHook hook);

}  // namespace vsk
