#include "tool/SessionCopies.h"

#include "framework/platform/core/Clock.h"
#include "framework/platform/core/SystemModule.h"
#include "framework/platform/core/TestingHook.h"
#include "framework/platform/files/ModuleFileName.h"
#include "framework/platform/processes/Processes.h"
#include "tool/Process.h"

#include <utility>

namespace {

// The interactive desktop of a session's window station, where the user's windows are.
constexpr wchar_t InteractiveDesktop[] = L"winsta0\\default";

class SystemCopyLauncher final : public CopyLauncher {
 public:
  vsk::SystemResult<std::wstring> programPath() override { return vsk::runningProgramPath(); }
  vsk::SystemResult<vsk::KernelHandle> userToken(std::uint32_t session) override {
    return vsk::sessionUserToken(session);
  }
  bool runsInJob() override {
    // A query that fails asks for the break-away all the same: outside a job it has no effect.
    vsk::SystemResult<bool> inJob = vsk::currentProcessInJob();
    return !inJob.ok() || inJob.value;
  }
  vsk::SystemResult<vsk::KernelHandle> start(const vsk::KernelHandle& userToken,
                                             const vsk::UserProcessStart& start) override {
    return vsk::startProcessAsUser(userToken, start);
  }
};

}  // namespace

CopyLauncher& systemCopyLauncher() {
  static SystemCopyLauncher launcher;
  return launcher;
}

namespace {
CopyLauncher* currentLauncher = &systemCopyLauncher();
}  // namespace

CopyLauncher& copyLauncher() { return *currentLauncher; }

CopyLauncher* replaceCopyLauncherForTesting(CopyLauncher* launcher) {
  return vsk::replaceForTesting(currentLauncher, launcher, &systemCopyLauncher());
}

vsk::UserProcessStart copyStart(const std::wstring& programPath, const std::wstring& systemFolder,
                                bool runsInJob) {
  vsk::UserProcessStart start;
  start.applicationPath = programPath;
  // A Windows path holds no quote, so quoting it whole keeps blanks in it from splitting it.
  start.commandLine = L"\"" + programPath + L"\" /t";
  start.desktop = InteractiveDesktop;
  start.currentDirectory = systemFolder;
  start.hidden = true;
  start.breakAwayFromJob = runsInJob;
  return start;
}

std::vector<vsk::KernelHandle> startCopiesInUserSessions(
    CopyLauncher& launcher, const std::string& imageName,
    const vsk::SystemResult<std::uint32_t>& callerSession) {
  std::vector<vsk::KernelHandle> copies;
  // A run in a user's session sees that session's windows, and a copy is such a run: copies
  // never start copies. (A user's token lacks the TCB privilege as well.)
  if (!callerSession.ok() || callerSession.value != ServicesSession) return copies;
  const std::vector<std::uint32_t> sessions = sessionsRunning(imageName);
  bool others = false;
  for (std::uint32_t session : sessions) others = others || session != ServicesSession;
  if (!others) return copies;
  const vsk::SystemResult<std::wstring> program = launcher.programPath();
  const vsk::SystemResult<std::wstring> systemFolder = vsk::systemFolderPath();
  if (!program.ok() || !systemFolder.ok()) return copies;
  const vsk::UserProcessStart start =
      copyStart(program.value, systemFolder.value, launcher.runsInJob());
  // A job that lets its processes' children leave only silently
  // (JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK without JOB_OBJECT_LIMIT_BREAKAWAY_OK) refuses the
  // request to break away with access denied, and lets a copy that does not ask leave all the same.
  // Such a start can never put the copy into the job: all processes of a job run in the job's
  // session, and this run's job is in the services' session, the copy in a user's. So a refused
  // break-away is tried once without it. Windows refuses it with ERROR_ACCESS_DENIED, as it
  // refuses a program that the user may not read: any denied start that asked to break away is
  // tried once more, which for such a program fails again and costs only that second try.
  vsk::UserProcessStart unflagged = start;
  unflagged.breakAwayFromJob = false;
  for (std::uint32_t session : sessions) {
    if (session == ServicesSession) continue;
    // Tried, not guessed from the account: the call itself says whether this run may.
    vsk::SystemResult<vsk::KernelHandle> token = launcher.userToken(session);
    if (!token.ok() || !token.value) continue;
    vsk::SystemResult<vsk::KernelHandle> copy = launcher.start(token.value, start);
    if (!copy.ok() && copy.error == vsk::BreakAwayRefused && start.breakAwayFromJob)
      copy = launcher.start(token.value, unflagged);
    if (copy.ok() && copy.value) copies.push_back(std::move(copy.value));
  }
  return copies;
}

void waitForCopies(const std::vector<vsk::KernelHandle>& copies, std::uint32_t waitMs) {
  // All were started just now, so one deadline for all is each one's own bound; waiting for them
  // in turn against it returns once the last has ended.
  const std::uint64_t start = vsk::nowMs();
  for (const vsk::KernelHandle& copy : copies)
    vsk::waitForProcessEnd(copy, vsk::msLeft(start, waitMs));
}
