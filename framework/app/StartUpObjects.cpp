// The start-up objects whose order matters, defined in this one translation unit so that their
// static initialisers run in the order written here. The framework is an object library, so this
// file is always linked in.

#include "framework/time/DateTime.h"
#include "framework/time/TimeStamp.h"

namespace vsk {

// 1. console stream buffer holder: registered here

// 2. The program's start instant, in the local zone.
DateTime startTime = captureStartTime();

// 3. system information holder: registered here

// 4. The base of the time stamps.
std::uint32_t timeStampBase = computeTimeStampBase();

}  // namespace vsk
