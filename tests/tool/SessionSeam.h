// Sessions, through the process functions' table. Wine has one session for every process, so the
// program's choice between sessions can only be shown by handing it another
// ProcessIdToSessionId: this one answers from a map of ids and fails, as the system does without
// query access, for an id it does not hold.
#pragma once

#include "framework/platform/core/Win.h"
#include "tests/tool/ProcessApiSeam.h"

#include <initializer_list>
#include <utility>

namespace testing_support {

// A session the map does not answer for: an entry with it is left out of the map.
inline constexpr DWORD UnreadableSession = 0xFFFFFFFF;

// Puts the map into the shared table while it lives, for records made by the code under test
// too: this test program in ownSession, each listed process id in its session. One seam at a time.
class SessionSeam {
 public:
  SessionSeam(DWORD ownSession, std::initializer_list<std::pair<const DWORD, DWORD>> sessions);

 private:
  ProcessApiSeam entry;
};

}  // namespace testing_support
