// Start-up singletons: holders registered during static initialisation, created when the
// application initialises and destroyed in reverse order when it ends.
#pragma once

namespace vsk {

bool createAll();
void tearDownFramework();

// Called by the teardown after the console is gone: releases the program's own process record.
using TearDownHook = void (*)();
void setOwnProcessRelease(TearDownHook hook);

}  // namespace vsk
