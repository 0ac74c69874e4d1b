// The end of the framework's objects when the application goes, in the order they may use each
// other: the start-up singletons, then the shared console, then whatever the program asked to be
// ended last.
#pragma once

namespace vsk {

// Destroys the registered singletons, last registered first, and the registry (AutoInit.h);
// then the shared console; then runs the final step, if one is set.
void tearDownFramework();

// The final step of the teardown, run after the console is gone: the program's own objects
// that outlive the console (the program's own process record). One step for the process: a
// different step while one is set is refused (false) and the first stays; the same step again is
// accepted, and nullptr takes the step away.
using TearDownStep = void (*)();
bool setFinalTearDownStep(TearDownStep step);

}  // namespace vsk
