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

// Fills the map and hands back the shared table's entry, so that the entry is replaced only once
// the map is ready.
vsk::ProcessApi::ProcessIdToSessionIdFn& entryOverMap(
    DWORD ownSession, std::initializer_list<std::pair<const DWORD, DWORD>> sessions) {
  sessionsById.clear();
  for (const auto& [id, session] : sessions)
    if (session != UnreadableSession) sessionsById[id] = session;
  if (ownSession != UnreadableSession) sessionsById[GetCurrentProcessId()] = ownSession;
  return vsk::acquireProcessApi()->processIdToSessionId;
}

}  // namespace

SessionSeam::SessionSeam(DWORD ownSession,
                         std::initializer_list<std::pair<const DWORD, DWORD>> sessions)
    : entry(entryOverMap(ownSession, sessions), sessionFromMap) {}

}  // namespace testing_support
