// The start-up objects whose order matters, defined in this one translation unit so that their
// static initialisers run in the order written here; across translation units the order is
// unspecified. The framework is an object library, so this file is always linked in, although
// nothing refers to the registrations (they are const, so of internal linkage).

#include "framework/app/AutoInit.h"
#include "framework/console/ConsoleStreamBuf.h"
#include "framework/time/DateTime.h"
#include "framework/time/SystemInfo.h"
#include "framework/time/TimeStamp.h"

namespace vsk {

// 1. The console stream buffer's holder, first in the registry.
const AutoInitRegistration<ConsoleStreamBuf> consoleStreamBufRegistration;

// 2. The program's start instant, in the local zone.
DateTime startTime = captureStartTime();

// 3. The system information's holder, after the console stream buffer's.
const AutoInitRegistration<SystemInfoImpl> systemInfoRegistration;

// 4. The base of the time stamps.
std::uint32_t timeStampBase = computeTimeStampBase();

}  // namespace vsk
