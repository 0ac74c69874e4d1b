// Copies of this program for the sessions of logged-on users. A run as SYSTEM in session 0 (a
// deployment agent's, an MSI action that is not impersonated) cannot see the windows of a user's
// session, so it cannot ask that session's control center to quit. It can start a copy of itself
// there, under that user's own token: the copy is an ordinary "/t" run of that user, in that
// session, and asks the control center as a run started by the user would. Nothing is handed to
// the user that the user does not have.
#pragma once

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/SystemResult.h"
#include "framework/platform/processes/UserSessions.h"

#include <cstdint>
#include <string>
#include <vector>

// What the copies need of the system; systemCopyLauncher() is the system's own. The tool's tests
// put one of their own in its place (replaceCopyLauncherForTesting) to show sessions, which Wine
// does not have. A class rather than four hooks: a test answers the four calls together, from
// one state (the job it plays, the copies it started).
class CopyLauncher {
 public:
  CopyLauncher() = default;
  CopyLauncher(const CopyLauncher&) = delete;
  CopyLauncher& operator=(const CopyLauncher&) = delete;
  virtual ~CopyLauncher() = default;

  // The program a copy runs: this program's own file, never one searched for.
  virtual vsk::SystemResult<std::wstring> programPath() = 0;
  // The primary token of the session's user (see vsk::sessionUserToken).
  virtual vsk::SystemResult<vsk::KernelHandle> userToken(std::uint32_t session) = 0;
  // Whether this run is in a job (a deployment agent's): a copy must then leave it.
  virtual bool runsInJob() = 0;
  // Starts a copy under the token; the handle of its process.
  virtual vsk::SystemResult<vsk::KernelHandle> start(const vsk::KernelHandle& userToken,
                                                     const vsk::UserProcessStart& start) = 0;
};

CopyLauncher& systemCopyLauncher();
// The launcher the stop uses: the system's, unless a test has put one of its own in its place.
CopyLauncher& copyLauncher();
// Puts launcher in the system's place (nullptr: the system's again) and returns the one before.
CopyLauncher* replaceCopyLauncherForTesting(CopyLauncher* launcher);

// The session of the system's services, where a run as SYSTEM of a deployment agent is.
inline constexpr std::uint32_t ServicesSession = 0;

// How a copy is started: "PROGRAM" /t, hidden, on the session's interactive desktop, with no
// handle of this run's, in the system folder (a folder that every user may enter, and one that no
// removal can hold). From inside a job it breaks away: all processes of a job must run in the
// job's session, so a copy for another session cannot start in it. A job without
// JOB_OBJECT_LIMIT_BREAKAWAY_OK makes the start fail.
vsk::UserProcessStart copyStart(const std::wstring& programPath, const std::wstring& systemFolder,
                                bool runsInJob);

// Only in the services' session (callerSession is that of this run; a run whose session cannot be
// read is taken for a user's and starts none): for each other session in
// which a process of imageName runs, a copy of this program under that session user's token.
// A session whose user's token cannot be had (no user; a run without the TCB privilege, which
// only SYSTEM holds) and a copy that cannot start (the program lies where that user may not read
// it, or the run's job lets no child leave, neither on request nor silently) are passed over:
// that session's control center stays. A start that asked to break away and was denied access
// is tried once more without it (the error of a refused break-away, which Windows gives for other
// denials as well); no other failure is tried again. The handles of the copies started, all of them
// started before any is waited for.
std::vector<vsk::KernelHandle> startCopiesInUserSessions(
    CopyLauncher& launcher, const std::string& imageName,
    const vsk::SystemResult<std::uint32_t>& callerSession);

// Waits for the copies together, each at most waitMs from now: returns as soon as all have ended,
// or once that time has passed (a copy that hangs; it is left to run).
void waitForCopies(const std::vector<vsk::KernelHandle>& copies, std::uint32_t waitMs);
