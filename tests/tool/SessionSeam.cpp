#include "tests/tool/SessionSeam.h"

#include <map>

namespace testing_support {

namespace {

std::map<DWORD, DWORD> sessionsById;

BOOL WINAPI sessionFromMap(DWORD processId, DWORD* sessionId) {
  auto found = sessionsById.find(processId);
  if (found == sessionsById.end()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  *sessionId = found->second;
  return TRUE;
}

void fillMap(DWORD ownSession, std::initializer_list<std::pair<const DWORD, DWORD>> sessions) {
  sessionsById.clear();
  for (const auto& [id, session] : sessions)
    if (session != UnreadableSession) sessionsById[id] = session;
  if (ownSession != UnreadableSession) sessionsById[GetCurrentProcessId()] = ownSession;
}

}  // namespace

// The map is filled before the entry is replaced.
SessionSeam::SessionSeam(DWORD ownSession,
                         std::initializer_list<std::pair<const DWORD, DWORD>> sessions)
    : entry([&](vsk::ProcessApi& table) {
        fillMap(ownSession, sessions);
        table.processIdToSessionId = sessionFromMap;
      }) {}

}  // namespace testing_support
