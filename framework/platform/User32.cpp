#include "framework/platform/User32.h"

#include "framework/platform/SystemModule.h"

#include <exception>

namespace vsk::user32 {

namespace {

struct Table {
  decltype(&LoadStringA) loadString = nullptr;
  decltype(&EnumWindows) enumWindows = nullptr;
  decltype(&GetWindowThreadProcessId) getWindowThreadProcessId = nullptr;
  decltype(&GetAncestor) getAncestor = nullptr;
  decltype(&PostMessageA) postMessage = nullptr;
};

// Loaded once and kept until the process ends: the module is never freed, since windows and
// strings of it may be in use until then.
Table load() {
  Table table;
  HMODULE module = loadSystemModule(L"user32.dll").release();
  if (module == nullptr) return table;
  lookUpEntry(module, "LoadStringA", table.loadString);
  lookUpEntry(module, "EnumWindows", table.enumWindows);
  lookUpEntry(module, "GetWindowThreadProcessId", table.getWindowThreadProcessId);
  lookUpEntry(module, "GetAncestor", table.getAncestor);
  lookUpEntry(module, "PostMessageA", table.postMessage);
  return table;
}

const Table& table() {
  static const Table loaded = load();
  return loaded;
}

}  // namespace

int loadString(HINSTANCE module, UINT id, char* buffer, int bufferSize) {
  return table().loadString != nullptr ? table().loadString(module, id, buffer, bufferSize) : 0;
}

namespace {

struct WindowWalk {
  const std::function<bool(HWND)>* visit = nullptr;
  bool stopped = false;
  std::exception_ptr failure;
};

BOOL CALLBACK visitWindow(HWND window, LPARAM parameter) {
  auto& walk = *reinterpret_cast<WindowWalk*>(parameter);
  try {
    if ((*walk.visit)(window)) return TRUE;
  } catch (...) {
    walk.failure = std::current_exception();
  }
  walk.stopped = true;
  return FALSE;
}

struct Message {
  UINT message;
  WPARAM wParam;
};

Message messageOf(WindowRequest request) {
  switch (request) {
    case WindowRequest::Close:
      return {WM_CLOSE, 0};
    case WindowRequest::SystemClose:
      return {WM_SYSCOMMAND, SC_CLOSE};
    case WindowRequest::Quit:
      break;
  }
  return {WM_QUIT, 0};
}

}  // namespace

SystemResult<bool> forEachTopLevelWindow(const std::function<bool(HWND)>& visit) {
  if (table().enumWindows == nullptr) return {false, CallNotAvailable};
  WindowWalk walk;
  walk.visit = &visit;
  SetLastError(ERROR_SUCCESS);
  const BOOL completed = table().enumWindows(visitWindow, reinterpret_cast<LPARAM>(&walk));
  // EnumWindows returns FALSE both when the callback stopped it and when it failed.
  const DWORD error = completed ? ERROR_SUCCESS : GetLastError();
  if (walk.failure) std::rethrow_exception(walk.failure);
  if (walk.stopped) return {false, NoSystemError};
  if (!completed) return {false, error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE};
  return {true, NoSystemError};
}

std::uint32_t windowProcessId(HWND window) {
  if (table().getWindowThreadProcessId == nullptr) return 0;
  DWORD owner = 0;
  if (table().getWindowThreadProcessId(window, &owner) == 0) return 0;
  return owner;
}

SystemError postRequest(HWND window, WindowRequest request) {
  if (table().postMessage == nullptr) return CallNotAvailable;
  HWND root = table().getAncestor != nullptr ? table().getAncestor(window, GA_ROOT) : nullptr;
  const Message message = messageOf(request);
  if (!table().postMessage(root != nullptr ? root : window, message.message, message.wParam, 0))
    return lastFailure();
  return NoSystemError;
}

}  // namespace vsk::user32
