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

}  // namespace

SessionSeam::SessionSeam(DWORD ownSession,
                         std::initializer_list<std::pair<const DWORD, DWORD>> sessions)
    : sharedTable(vsk::acquireProcessApi()) {
  sessionsById.clear();
  for (const auto& [id, session] : sessions)
    if (session != UnreadableSession) sessionsById[id] = session;
  if (ownSession != UnreadableSession) sessionsById[GetCurrentProcessId()] = ownSession;
  savedEntry = sharedTable->processIdToSessionId;
  sharedTable->processIdToSessionId = sessionFromMap;
}

SessionSeam::~SessionSeam() {
  sharedTable->processIdToSessionId = savedEntry;
  vsk::releaseProcessApi();
}

}  // namespace testing_support
