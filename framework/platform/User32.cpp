#include "framework/platform/User32.h"

#include "framework/platform/Handles.h"
#include "framework/platform/SystemLibrary.h"

#include <exception>
#include <string>
#include <vector>

namespace vsk::user32 {

namespace {

struct Table {
  SystemLibrary user32{L"user32.dll"};
  decltype(&LoadStringA) loadString = user32.entry("LoadStringA");
  decltype(&EnumWindows) enumWindows = user32.entry("EnumWindows");
  decltype(&GetWindowThreadProcessId) getWindowThreadProcessId =
      user32.entry("GetWindowThreadProcessId");
  decltype(&GetAncestor) getAncestor = user32.entry("GetAncestor");
  decltype(&PostMessageA) postMessage = user32.entry("PostMessageA");
  decltype(&GetProcessWindowStation) getProcessWindowStation =
      user32.entry("GetProcessWindowStation");
  decltype(&EnumDesktopsW) enumDesktops = user32.entry("EnumDesktopsW");
  decltype(&OpenDesktopW) openDesktop = user32.entry("OpenDesktopW");
  decltype(&EnumDesktopWindows) enumDesktopWindows = user32.entry("EnumDesktopWindows");
  decltype(&CloseDesktop) closeDesktop = user32.entry("CloseDesktop");
};

const Table& table() {
  static const Table loaded;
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

// A desktop opened by name; CloseDesktop is USER32's, so the owner is made only once the table
// holds it.
struct DesktopTraits {
  using Handle = HDESK;
  static Handle invalid() noexcept { return nullptr; }
  static void close(Handle desktop) noexcept { table().closeDesktop(desktop); }
};
using DesktopHandle = UniqueHandle<DesktopTraits>;

struct DesktopNames {
  std::vector<std::wstring> names;
  std::exception_ptr failure;
};

BOOL CALLBACK collectDesktopName(LPWSTR name, LPARAM parameter) {
  // Only the name is copied here; an allocation failure must not unwind through the system, so
  // it is kept and raised again once the enumeration has returned.
  auto& collected = *reinterpret_cast<DesktopNames*>(parameter);
  try {
    collected.names.emplace_back(name);
    return TRUE;
  } catch (...) {
    collected.failure = std::current_exception();
    return FALSE;
  }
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

SystemResult<bool> forEachWindowOfEveryDesktop(const std::function<bool(HWND)>& visit) {
  const Table& user = table();
  if (user.getProcessWindowStation == nullptr || user.enumDesktops == nullptr ||
      user.openDesktop == nullptr || user.enumDesktopWindows == nullptr ||
      user.closeDesktop == nullptr)
    return {false, CallNotAvailable};
  // The handle of GetProcessWindowStation is the process's own and is not closed.
  HWINSTA station = user.getProcessWindowStation();
  if (station == nullptr) return {false, lastFailure()};
  DesktopNames desktops;
  const BOOL listed =
      user.enumDesktops(station, collectDesktopName, reinterpret_cast<LPARAM>(&desktops));
  if (desktops.failure) std::rethrow_exception(desktops.failure);
  if (!listed) return {false, lastFailure()};
  for (const std::wstring& name : desktops.names) {
    // EnumDesktopWindows needs DESKTOP_READOBJECTS; Wine's lists nothing without
    // DESKTOP_ENUMERATE as well (seen here), which the owner of a desktop has with the other, so
    // the first try asks for both. A desktop whose security refuses them is out of sight.
    DesktopHandle desktop(
        user.openDesktop(name.c_str(), 0, FALSE, DESKTOP_ENUMERATE | DESKTOP_READOBJECTS));
    if (!desktop) desktop.reset(user.openDesktop(name.c_str(), 0, FALSE, DESKTOP_READOBJECTS));
    if (!desktop) continue;
    WindowWalk walk;
    walk.visit = &visit;
    user.enumDesktopWindows(desktop.get(), visitWindow, reinterpret_cast<LPARAM>(&walk));
    if (walk.failure) std::rethrow_exception(walk.failure);
    if (walk.stopped) return {false, NoSystemError};
  }
  return {true, NoSystemError};
}

std::uint32_t windowProcessId(HWND window) {
  if (table().getWindowThreadProcessId == nullptr) return 0;
  DWORD owner = 0;
  if (table().getWindowThreadProcessId(window, &owner) == 0) return 0;
  return owner;
}

namespace {
PostFunction postInstead = nullptr;
}  // namespace

PostFunction replacePost(PostFunction post) {
  PostFunction before = postInstead;
  postInstead = post;
  return before;
}

SystemError postRequest(HWND window, WindowRequest request) {
  const PostFunction post = postInstead != nullptr ? postInstead : table().postMessage;
  if (post == nullptr) return CallNotAvailable;
  HWND root = table().getAncestor != nullptr ? table().getAncestor(window, GA_ROOT) : nullptr;
  const Message message = messageOf(request);
  if (!post(root != nullptr ? root : window, message.message, message.wParam, 0))
    return lastFailure();
  return NoSystemError;
}

}  // namespace vsk::user32
