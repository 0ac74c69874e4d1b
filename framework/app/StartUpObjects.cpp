// The start-up objects whose order matters, in the one translation unit where the language fixes
// the order of dynamic initialisation: the order of their definitions. Across translation units
// it is unspecified. The framework is an object library, so this file is always linked even
// though nothing refers to these objects (they are const, so of internal linkage).

#include "framework/app/AutoInit.h"
#include "framework/console/ConsoleStreamBuf.h"
#include "framework/time/SystemInfo.h"

namespace vsk {

// 1. The console stream buffer's holder, first in the registry.
const AutoInitRegistration<ConsoleStreamBuf> consoleStreamBufRegistration;

// 2. startTime: defined here

// 3. The system information's holder, after the console stream buffer's.
const AutoInitRegistration<SystemInfoImpl> systemInfoRegistration;

// 4. timeStampBase: defined here

}  // namespace vsk
