#include "tool/Process.h"

#include "framework/app/Application.h"
#include "framework/app/AutoInit.h"
#include "framework/platform/AnsiText.h"
#include "framework/platform/Clock.h"
#include "framework/platform/Processes.h"
#include "framework/platform/SizedCall.h"
#include "framework/platform/User32.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace vsk {

Process* ownProcess = nullptr;

namespace {

#ifdef _WIN64
// The size field of a process entry must name the UTF-16 layout of 64-bit Windows.
static_assert(sizeof(PROCESSENTRY32W) == 568);
#endif

constexpr std::uint32_t RequestPauseMs = 100;
constexpr std::uint32_t TerminationWaitMs = 5000;

struct WindowRequest {
  UINT message;
  WPARAM wParam;
};

// By RequestKind.
constexpr WindowRequest requestKinds[] = {
    {WM_CLOSE, 0},
    {WM_CLOSE, 0},
    {WM_SYSCOMMAND, SC_CLOSE},
    {WM_QUIT, 0},
};
static_assert(std::size(requestKinds) == RequestQuit + 1);

// The form names are compared in: upper-cased with the system's ANSI mapping, last component.
FileName comparable(std::string name) {
  user32::charUpperBuff(name);
  return FileName(std::move(name)).namePart(true);
}

// A name from the system matches only through its exact ANSI form; a look-alike never does.
bool nameMatches(std::wstring_view name, const FileName& target) {
  std::optional<std::string> ansi = exactAnsi(name);
  return ansi && comparable(std::move(*ansi)) == target;
}

// Ids outside the range of a DWORD are never opened: cut down, they could name another process.
bool toSystemId(std::int64_t id, DWORD& systemId) {
  if (id < 0 || id > std::numeric_limits<DWORD>::max()) return false;
  systemId = static_cast<DWORD>(id);
  return true;
}

void releaseOwnProcess() { delete ownProcess; }

void makeOwnProcess() {
  ownProcess = new Process(currentProgramPath(), currentProcessId());
  setOwnProcessRelease(releaseOwnProcess);
}

KernelHandle openForWatching(DWORD id) { return openProcessForWatching(id).value; }

// The image path of an opened process, whole; none when it cannot be read or is longer than any
// path Windows forms. QueryFullProcessImageNameW gives the Win32 path and fails with
// ERROR_INSUFFICIENT_BUFFER when the buffer is too small; GetProcessImageFileNameW, the fallback
// on systems without the former, gives the device form ("\Device\HarddiskVolume1\...") and
// returns 0 with the same error, or the buffer's size when it cut the name. Either way a larger
// buffer is tried, twice the size, up to the longest path.
std::optional<std::wstring> imagePathOf(const ProcessApi& api, HANDLE process) {
  if (api.queryFullProcessImageName == nullptr && api.getProcessImageFileName == nullptr)
    return std::nullopt;
  return readGrowing<wchar_t>(
      [&api, process](wchar_t* buffer, std::size_t size) -> std::size_t {
        const std::size_t larger =
            size >= MaxTextSize<wchar_t> ? 0 : std::min(size * 2, MaxTextSize<wchar_t>);
        DWORD length = static_cast<DWORD>(size);
        if (api.queryFullProcessImageName != nullptr) {
          if (api.queryFullProcessImageName(process, 0, buffer, &length))
            return length < size ? length + 1 : larger;
          return GetLastError() == ERROR_INSUFFICIENT_BUFFER ? larger : 0;
        }
        length = api.getProcessImageFileName(process, buffer, length);
        if (length > 0 && length < size) return length + 1;
        if (length == 0 && GetLastError() != ERROR_INSUFFICIENT_BUFFER) return 0;
        return larger;
      },
      MAX_PATH);
}

// Whether the process of an id shares the caller's session. Without ProcessIdToSessionId the
// sessions cannot be told apart and every process counts as the caller's; a session that cannot
// be read (the call needs PROCESS_QUERY_INFORMATION access to the process) counts as another.
bool sharesCallerSession(const ProcessApi& api, DWORD id) {
  if (api.processIdToSessionId == nullptr) return true;
  DWORD own = 0;
  DWORD other = 0;
  return api.processIdToSessionId(currentProcessId(), &own) &&
         api.processIdToSessionId(id, &other) && own == other;
}

// The exit code alone cannot tell a running process from one that ended with code 259; the
// process object is signalled exactly when it has ended.
bool stillRuns(const KernelHandle& process) {
  SystemResult<std::uint32_t> exitCode = processExitCode(process);
  return exitCode.ok() && exitCode.value == StillActiveExitCode && !waitForProcessEnd(process, 0);
}

struct EnumerationBlock {
  DWORD processId = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  Process* record = nullptr;
  bool stopped = false;
  std::exception_ptr failure;
};

// No exception may unwind through the system's frames of EnumWindows: it is caught here, kept in
// the block and thrown again once EnumWindows has returned.
BOOL CALLBACK askWindow(HWND window, LPARAM parameter) {
  auto& block = *reinterpret_cast<EnumerationBlock*>(parameter);
  try {
    DWORD owner = 0;
    user32::getWindowThreadProcessId(window, &owner);
    if (owner != block.processId) return TRUE;
    HWND root = user32::getAncestor(window, GA_ROOT);
    user32::postMessage(root != nullptr ? root : window, block.message, block.wParam, 0);
    // Gives the other program's threads time to act on the request.
    pause(RequestPauseMs);
    if (block.record->isRunning()) return TRUE;
    block.stopped = true;
    return FALSE;
  } catch (...) {
    block.failure = std::current_exception();
    return FALSE;
  }
}

}  // namespace

Process::Process() : api(acquireProcessApi()) {}

Process::Process(const std::string& imageName, std::int64_t knownId, ProcessApi* table)
    : imageName(imageName), processId(knownId), api(acquireProcessApi()) {
  if (table != nullptr) api = table;
}

Process::~Process() {
  if (ownProcess == this) ownProcess = nullptr;
  releaseProcessApi();
}

void Process::setImageName(const std::string& name) {
  imageName = name;
  processId = -1;
  watched.reset();
  watchedId = -1;
}

const KernelHandle& Process::watchHandle() {
  if (watchedId != processId) {
    watched.reset();
    watchedId = processId;
    DWORD id = 0;
    if (toSystemId(processId, id)) watched = openForWatching(id);
  }
  return watched;
}

void Process::hold(std::int64_t id, KernelHandle handle) {
  processId = id;
  watched = std::move(handle);
  watchedId = id;
}

bool Process::find() {
  if (imageName.empty() || api == nullptr || !api->usable()) return false;
  SnapshotHandle snapshot(api->createToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  const DWORD self = currentProcessId();
  if (!api->process32First(snapshot.get(), &entry)) return false;
  const FileName target = comparable(imageName);
  // The first match outside the caller's session, taken only when there is none inside.
  std::optional<DWORD> elsewhereId;
  KernelHandle elsewhere;
  do {
    if (entry.th32ProcessID == self) continue;
    // The name is read within its array, whether the system terminated it or not.
    const std::wstring_view whole(entry.szExeFile, std::size(entry.szExeFile));
    const std::wstring_view exeFile = whole.substr(0, whole.find(L'\0'));
    if (!nameMatches(exeFile, target)) continue;
    const DWORD id = entry.th32ProcessID;
    KernelHandle process = openForWatching(id);
    // Between the snapshot and the opening, the process may have ended and its id passed on; from
    // here on the handle keeps the id with the process it was opened for.
    if (process) {
      std::optional<std::wstring> path = imagePathOf(*api, process.get());
      if (path && !nameMatches(*path, target)) continue;
    }
    if (sharesCallerSession(*api, id)) {
      hold(id, std::move(process));
      return true;
    }
    if (!elsewhereId) {
      elsewhereId = id;
      elsewhere = std::move(process);
    }
  } while (api->process32Next(snapshot.get(), &entry));
  if (!elsewhereId) return false;
  hold(*elsewhereId, std::move(elsewhere));
  return true;
}

bool Process::isRunning() {
  if (processId == -1) return find();
  if (ownProcess == nullptr) makeOwnProcess();
  if (processId == ownProcess->processId) return true;
  const KernelHandle& process = watchHandle();
  if (!process) return false;
  SystemResult<std::uint32_t> exitCode = processExitCode(process);
  return exitCode.ok() && exitCode.value == StillActiveExitCode;
}

bool Process::inCallerSession() {
  DWORD id = 0;
  if (api == nullptr || !toSystemId(processId, id)) return false;
  // Holding the handle keeps the id with this process while its session is read.
  watchHandle();
  return sharesCallerSession(*api, id);
}

bool Process::waitForEnd(std::uint32_t timeoutMs) {
  const KernelHandle& process = watchHandle();
  if (!process) return true;
  return waitForProcessEnd(process, timeoutMs);
}

bool Process::terminate() {
  if (processId == -1 && !find()) return false;
  DWORD id = 0;
  if (!toSystemId(processId, id) || id == currentProcessId() || api == nullptr) return false;
  // The windows of another session are out of this program's reach, so such a process was never
  // asked to quit, and it may be another user's.
  if (!inCallerSession()) return false;
  const KernelHandle& process = watchHandle();
  if (!process || !stillRuns(process)) return false;
  std::optional<std::wstring> image = imagePathOf(*api, process.get());
  if (!image || !nameMatches(*image, comparable(imageName))) return false;
  // While the watching handle is open, the id stays with this process, so opening it again by
  // id reaches the same one.
  SystemResult<KernelHandle> terminating = openProcessForTermination(id);
  if (!terminating.ok() || !api->terminateProcess(terminating.value.get(), 0)) return false;
  // TerminateProcess only starts the termination; the process object is signalled once the
  // program and its files have been released. A program still there after the wait stays so.
  waitForProcessEnd(process, TerminationWaitMs);
  return true;
}

bool Process::postToWindows(int requestKind) {
  if (processId == -1 && !find()) return false;
  if (requestKind < 0 || requestKind >= static_cast<int>(std::size(requestKinds))) return false;
  DWORD id = 0;
  if (!toSystemId(processId, id)) return false;
  const WindowRequest& request = requestKinds[requestKind];
  EnumerationBlock block;
  block.processId = id;
  block.message = request.message;
  block.wParam = request.wParam;
  block.record = this;
  BOOL completed = user32::enumWindows(askWindow, reinterpret_cast<LPARAM>(&block));
  if (block.failure) std::rethrow_exception(block.failure);
  return completed != FALSE && !block.stopped;
}

}  // namespace vsk
