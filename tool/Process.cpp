#include "tool/Process.h"

#include "framework/app/Application.h"
#include "framework/app/TearDown.h"
#include "framework/platform/core/Clock.h"
#include "framework/platform/processes/ProcessApi.h"
#include "framework/platform/processes/Processes.h"
#include "framework/platform/processes/User32.h"
#include "framework/platform/text/AnsiText.h"
#include "framework/platform/text/ImageName.h"

#include <limits>
#include <optional>
#include <set>
#include <string_view>

Process* ownProcess = nullptr;

namespace {

// Ids outside the range of a process id (-1, no process found) have no system id, and are never
// opened: cut down, they could name another process.
std::optional<std::uint32_t> toSystemId(std::int64_t id) {
  if (id < 0 || id > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(id);
}

void releaseOwnProcess() { delete ownProcess; }

void makeOwnProcess() {
  ownProcess = new Process(vsk::currentProgramPath(), vsk::currentProcessId());
  // The one final step of the teardown, the same each time: never refused.
  vsk::setFinalTearDownStep(releaseOwnProcess);
}

vsk::KernelHandle openForWatching(std::uint32_t id) {
  return vsk::openProcessForWatching(id).value;
}

// Whether the process of an id shares the caller's session; a session that cannot be read
// counts as another.
bool sharesCallerSession(const vsk::ProcessApi& api, std::uint32_t id) {
  vsk::SystemResult<std::uint32_t> own = vsk::processSessionId(api, vsk::currentProcessId());
  vsk::SystemResult<std::uint32_t> other = vsk::processSessionId(api, id);
  return own.ok() && other.ok() && own.value == other.value;
}

// Whether the image of an opened process has the name looked for. An image path that cannot be
// read leaves the name of the process list to decide.
bool imageStillNamed(const vsk::ProcessApi& api, const vsk::KernelHandle& process,
                     const std::wstring& target) {
  vsk::SystemResult<std::wstring> path = vsk::processImagePath(api, process);
  return !path.ok() || vsk::imageFileNameIs(path.value, target);
}

// The exit code alone cannot tell a running process from one that ended with code 259; the
// process object is signalled exactly when it has ended.
bool stillRuns(const vsk::KernelHandle& process) {
  vsk::SystemResult<std::uint32_t> exitCode = vsk::processExitCode(process);
  return exitCode.ok() && exitCode.value == vsk::StillActiveExitCode &&
         !vsk::waitForProcessEnd(process, 0);
}

// The processes running now, as far as the list could be read: a walk that breaks off part way
// still names the processes before the break, and one of them may be the one looked for.
std::vector<vsk::ProcessEntry> processesAsFarAsRead(const vsk::ProcessApi& api) {
  return vsk::listProcesses(api).value;
}

std::optional<vsk::user32::WindowRequest> requestOfKind(int requestKind) {
  switch (requestKind) {
    case RequestKindClose:
    case RequestKindCloseToo:
      return vsk::user32::WindowRequest::Close;
    case RequestKindSystemClose:
      return vsk::user32::WindowRequest::SystemClose;
    case RequestKindQuit:
      return vsk::user32::WindowRequest::Quit;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<std::uint32_t> sessionsRunning(const std::string& imageName) {
  const vsk::ProcessApiUse api;
  std::set<std::uint32_t> sessions;
  const std::wstring target = vsk::wideFromAnsi(imageName).value_or(std::wstring());
  if (target.empty()) return {};
  const std::uint32_t self = vsk::currentProcessId();
  for (const vsk::ProcessEntry& entry : processesAsFarAsRead(*api)) {
    if (entry.id == self || !vsk::imageFileNameIs(entry.exeFile, target)) continue;
    // As in find(): the handle keeps the id with the process it was opened for while its image
    // and its session are read.
    vsk::KernelHandle process = openForWatching(entry.id);
    if (process && !imageStillNamed(*api, process, target)) continue;
    vsk::SystemResult<std::uint32_t> session = vsk::processSessionId(*api, entry.id);
    if (session.ok()) sessions.insert(session.value);
  }
  return {sessions.begin(), sessions.end()};
}

vsk::SystemResult<std::uint32_t> callerSession() {
  const vsk::ProcessApiUse api;
  return vsk::processSessionId(*api, vsk::currentProcessId());
}

Process::Process() : api(vsk::acquireProcessApi()) {}

Process::Process(const std::string& imageName, std::int64_t knownId)
    : imageName(imageName), processId(knownId), api(vsk::acquireProcessApi()) {}

Process::~Process() {
  if (ownProcess == this) ownProcess = nullptr;
  vsk::releaseProcessApi();
}

void Process::setImageName(const std::string& name) {
  imageName = name;
  processId = -1;
  watched.reset();
  watchedId = -1;
}

const vsk::KernelHandle& Process::watchHandle() {
  if (watchedId != processId) {
    watched.reset();
    watchedId = processId;
    if (const std::optional<std::uint32_t> id = toSystemId(processId))
      watched = openForWatching(*id);
  }
  return watched;
}

void Process::hold(std::int64_t id, vsk::KernelHandle handle) {
  processId = id;
  watched = std::move(handle);
  watchedId = id;
}

bool Process::find() {
  if (imageName.empty()) return false;
  // A name that does not convert names no program.
  const std::wstring target = vsk::wideFromAnsi(imageName).value_or(std::wstring());
  if (target.empty()) return false;
  const std::uint32_t self = vsk::currentProcessId();
  // The first match outside the caller's session, taken only when there is none inside.
  std::optional<std::uint32_t> elsewhereId;
  vsk::KernelHandle elsewhere;
  for (const vsk::ProcessEntry& entry : processesAsFarAsRead(*api)) {
    if (entry.id == self || !vsk::imageFileNameIs(entry.exeFile, target)) continue;
    vsk::KernelHandle process = openForWatching(entry.id);
    // Between the snapshot and the opening, the process may have ended and its id passed on; from
    // here on the handle keeps the id with the process it was opened for.
    if (process && !imageStillNamed(*api, process, target)) continue;
    if (sharesCallerSession(*api, entry.id)) {
      hold(entry.id, std::move(process));
      return true;
    }
    if (!elsewhereId) {
      elsewhereId = entry.id;
      elsewhere = std::move(process);
    }
  }
  if (!elsewhereId) return false;
  hold(*elsewhereId, std::move(elsewhere));
  return true;
}

bool Process::isRunning() {
  if (processId == -1) return find();
  if (ownProcess == nullptr) makeOwnProcess();
  if (processId == ownProcess->processId) return true;
  const vsk::KernelHandle& process = watchHandle();
  if (!process) return false;
  vsk::SystemResult<std::uint32_t> exitCode = vsk::processExitCode(process);
  return exitCode.ok() && exitCode.value == vsk::StillActiveExitCode;
}

bool Process::inCallerSession() {
  const std::optional<std::uint32_t> id = toSystemId(processId);
  if (!id) return false;
  // Holding the handle keeps the id with this process while its session is read.
  watchHandle();
  return sharesCallerSession(*api, *id);
}

bool Process::waitForEnd(std::uint32_t timeoutMs) {
  const vsk::KernelHandle& process = watchHandle();
  if (!process) return true;
  return vsk::waitForProcessEnd(process, timeoutMs);
}

bool Process::terminate() {
  if (processId == -1 && !find()) return false;
  const std::optional<std::uint32_t> id = toSystemId(processId);
  if (!id || *id == vsk::currentProcessId()) return false;
  // The windows of another session are out of this program's reach, so such a process was never
  // asked to quit, and it may be another user's.
  if (!inCallerSession()) return false;
  const vsk::KernelHandle& process = watchHandle();
  if (!process || !stillRuns(process)) return false;
  vsk::SystemResult<std::wstring> image = vsk::processImagePath(*api, process);
  const std::optional<std::wstring> target = vsk::wideFromAnsi(imageName);
  if (!image.ok() || !target || !vsk::imageFileNameIs(image.value, *target)) return false;
  // While the watching handle is open, the id stays with this process, so opening it again by
  // id reaches the same one.
  vsk::SystemResult<vsk::KernelHandle> terminating = vsk::openProcessForTermination(*id);
  if (!terminating.ok() || vsk::terminateProcess(*api, terminating.value, 0) != vsk::NoSystemError)
    return false;
  // TerminateProcess only starts the termination; the process object is signalled once the
  // program and its files have been released. A program still there after the wait stays so.
  vsk::waitForProcessEnd(process, TerminationWaitMs);
  return true;
}

WindowRequests Process::askWindows(int requestKind) {
  if (processId == -1 && !find()) return WindowRequests::NotMade;
  const std::optional<vsk::user32::WindowRequest> request = requestOfKind(requestKind);
  if (!request) return WindowRequests::NotMade;
  const std::optional<std::uint32_t> systemId = toSystemId(processId);
  if (!systemId) return WindowRequests::NotMade;
  const std::uint32_t id = *systemId;
  const std::uint64_t start = vsk::nowMs();
  bool ended = false;
  bool outOfTime = false;
  bool unreachable = false;
  std::set<HWND> asked;
  // Called on the thread that walks the window's desktop, which is on that desktop: the system
  // passes messages only between threads of one desktop. A request it refuses (to a program of a
  // higher integrity level, say) leaves the program out of reach: it was not asked, so it must
  // not count as one that ignored the request. Two failures are no refusal: a window destroyed
  // since the listing is no window of the program's any more, and a queue full of posted
  // messages (10,000 by default) is one whose thread reads none, so the request counts as made
  // and ignored. After each request the program gets time to act on it; the wait ends the
  // moment it has gone, and one that cannot be watched counts as ended. Once the requests' time
  // is up, the walk stops: the program counts as one that ignores them.
  auto askWindow = [&](HWND window) {
    if (vsk::user32::windowProcessId(window) != id || !asked.insert(window).second) return true;
    if (vsk::msLeft(start, RequestTimeBoundMs) == 0) {
      outOfTime = true;
      return false;
    }
    const vsk::SystemError posted = vsk::user32::postRequest(window, *request);
    if (posted == vsk::user32::WindowGone) return true;
    if (posted != vsk::NoSystemError && posted != vsk::user32::QueueFull) {
      unreachable = true;
      return true;
    }
    ended = waitForEnd(RequestSpacingMs) || !isRunning();
    return !ended;
  };
  if (!vsk::user32::forEachTopLevelWindow(askWindow).ok()) return WindowRequests::NotMade;
  // EnumWindows lists only the caller's desktop, and a program may make its windows on a desktop
  // of its own. A desktop that cannot be opened or listed, or that no thread could be put on,
  // stays out of sight: the program counts as having no window there.
  for (const std::wstring& desktop : vsk::user32::desktopNames().value) {
    if (outOfTime || ended) break;
    vsk::user32::forEachWindowFromItsDesktop(desktop, askWindow);
  }
  if (ended) return WindowRequests::Ended;
  return unreachable ? WindowRequests::OutOfReach : WindowRequests::Ignored;
}

bool Process::postToWindows(int requestKind) {
  const WindowRequests outcome = askWindows(requestKind);
  return outcome == WindowRequests::Ignored || outcome == WindowRequests::OutOfReach;
}
