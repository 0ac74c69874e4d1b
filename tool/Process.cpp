#include "tool/Process.h"

#include "framework/app/Application.h"
#include "framework/app/AutoInit.h"
#include "framework/platform/User32.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace vsk {

Process* ownProcess = nullptr;

namespace {

#ifdef _WIN64
// The size field of a process entry must name the ANSI layout of 64-bit Windows.
static_assert(sizeof(PROCESSENTRY32) == 304);
#endif

constexpr DWORD RequestPauseMs = 100;
constexpr std::size_t MaxImageNameSize = 0x8000;  // the longest path Windows forms

FileName upperCased(std::string text) {
  user32::charUpperBuff(text);
  return FileName(std::move(text));
}

// Ids outside the range of a DWORD are never opened: cut down, they could name another process.
bool toSystemId(std::int64_t id, DWORD& systemId) {
  if (id < 0 || id > std::numeric_limits<DWORD>::max()) return false;
  systemId = static_cast<DWORD>(id);
  return true;
}

void releaseOwnProcess() { delete ownProcess; }

void makeOwnProcess() {
  auto own = std::make_unique<Process>();
  own->setImageName(currentProgramPath());
  own->processId = GetCurrentProcessId();
  ownProcess = own.release();
  setOwnProcessRelease(releaseOwnProcess);
}

// The image path of an opened process, whole; none when it cannot be read or is longer than any
// path Windows forms. QueryFullProcessImageNameA gives the Win32 path and fails with
// ERROR_INSUFFICIENT_BUFFER when the buffer is too small; GetProcessImageFileNameA, the fallback
// on systems without the former, gives the device form ("\Device\HarddiskVolume1\...") and
// returns 0 with the same error, or the buffer's size when it cut the name.
std::optional<std::string> imagePathOf(const ProcessApi& api, HANDLE process) {
  for (std::size_t size = MAX_PATH;; size = std::min(size * 2, MaxImageNameSize)) {
    std::vector<char> buffer(size, '\0');
    DWORD length = static_cast<DWORD>(size);
    if (api.queryFullProcessImageName != nullptr) {
      if (api.queryFullProcessImageName(process, 0, buffer.data(), &length) && length < size)
        return std::string(buffer.data(), length);
      if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    } else if (api.getProcessImageFileName != nullptr) {
      length = api.getProcessImageFileName(process, buffer.data(), length);
      if (length > 0 && length < size) return std::string(buffer.data(), length);
      if (length == 0 && GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    } else {
      return std::nullopt;
    }
    if (size == MaxImageNameSize) return std::nullopt;
  }
}

// The exit code alone cannot tell a running process from one that ended with code 259; the
// process object is signalled exactly when it has ended.
bool stillRuns(HANDLE process) {
  DWORD exitCode = 0;
  return GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE &&
         WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

struct EnumerationBlock {
  DWORD processId = 0;
  UINT message = 0;
  WPARAM wParam = 0;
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
    Sleep(RequestPauseMs);
    Process check;
    check.processId = block.processId;
    if (check.isRunning()) return TRUE;
    block.stopped = true;
    return FALSE;
  } catch (...) {
    block.failure = std::current_exception();
    return FALSE;
  }
}

}  // namespace

Process::Process() : api(acquireProcessApi()) {}

Process::~Process() {
  if (ownProcess == this) ownProcess = nullptr;
  releaseProcessApi();
}

void Process::setImageName(const std::string& name) {
  imageName = name;
  processId = -1;
}

bool Process::find() {
  if (imageName.empty() || api == nullptr || !api->usable()) return false;
  SnapshotHandle snapshot(api->createToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  DWORD self = GetCurrentProcessId();
  if (!api->process32First(snapshot.get(), &entry)) return false;
  FileName target = upperCased(imageName).namePart(true);
  do {
    if (entry.th32ProcessID == self) continue;
    // The name is read within its array, whether the system terminated it or not.
    std::string exeFile(entry.szExeFile, strnlen(entry.szExeFile, std::size(entry.szExeFile)));
    if (upperCased(exeFile).namePart(true) == target) {
      processId = entry.th32ProcessID;
      return true;
    }
  } while (api->process32Next(snapshot.get(), &entry));
  return false;
}

bool Process::isRunning() {
  if (processId == -1) return find();
  if (ownProcess == nullptr) makeOwnProcess();
  if (processId == ownProcess->processId) return true;
  DWORD id = 0;
  if (!toSystemId(processId, id)) return false;
  KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id));
  if (!process) process.reset(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) return false;
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process.get(), &exitCode)) return false;
  return exitCode == STILL_ACTIVE;
}

bool Process::terminate() {
  if (processId == -1 && !find()) return false;
  DWORD id = 0;
  if (!toSystemId(processId, id) || id == GetCurrentProcessId() || api == nullptr) return false;
  // One handle for the checks and the termination: while it is open, the id cannot pass to a
  // process started later.
  constexpr DWORD access = PROCESS_TERMINATE | SYNCHRONIZE;
  KernelHandle process(OpenProcess(access | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) process.reset(OpenProcess(access | PROCESS_QUERY_INFORMATION, FALSE, id));
  if (!process || !stillRuns(process.get())) return false;
  std::optional<std::string> image = imagePathOf(*api, process.get());
  if (!image ||
      FileName::compareNoCase(FileName(*image).namePart(true), imageName.namePart(true)) != 0)
    return false;
  return TerminateProcess(process.get(), 0) != FALSE;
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
  BOOL completed = user32::enumWindows(askWindow, reinterpret_cast<LPARAM>(&block));
  if (block.failure) std::rethrow_exception(block.failure);
  return completed != FALSE && !block.stopped;
}

}  // namespace vsk
