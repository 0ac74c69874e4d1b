#include "framework/platform/processes/User32.h"

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/TestingHook.h"
#include "framework/platform/core/User32Table.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vsk::user32 {

static_assert(WindowGone == ERROR_INVALID_WINDOW_HANDLE);
static_assert(QueueFull == ERROR_NOT_ENOUGH_QUOTA);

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

// No message for a value outside the enumeration: nothing is posted then.
std::optional<Message> messageOf(WindowRequest request) {
  switch (request) {
    case WindowRequest::Close:
      return Message{WM_CLOSE, 0};
    case WindowRequest::SystemClose:
      return Message{WM_SYSCOMMAND, SC_CLOSE};
    case WindowRequest::Quit:
      return Message{WM_QUIT, 0};
  }
  return std::nullopt;
}

// The system's entries of the calls that tests stand in for. Without USER32 (or the entry) each
// fails as a missing call: ERROR_CALL_NOT_IMPLEMENTED, the code of CallNotAvailable.
static_assert(CallNotAvailable == ERROR_CALL_NOT_IMPLEMENTED);

template <class Result>
Result notAvailable(Result failed) {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return failed;
}

HDESK WINAPI systemOpenDesktop(LPCWSTR name, DWORD flags, BOOL inherit, ACCESS_MASK access) {
  const auto open = table().openDesktop;
  return open != nullptr ? open(name, flags, inherit, access) : notAvailable<HDESK>(nullptr);
}

BOOL WINAPI systemListDesktop(HDESK desktop, WNDENUMPROC visit, LPARAM parameter) {
  const auto list = table().enumDesktopWindows;
  return list != nullptr ? list(desktop, visit, parameter) : notAvailable<BOOL>(FALSE);
}

BOOL WINAPI systemListOwnDesktop(WNDENUMPROC visit, LPARAM parameter) {
  const auto list = table().enumWindows;
  return list != nullptr ? list(visit, parameter) : notAvailable<BOOL>(FALSE);
}

BOOL WINAPI systemPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto post = table().postMessage;
  return post != nullptr ? post(window, message, wParam, lParam) : notAvailable<BOOL>(FALSE);
}

// The calls made, the system's unless a test has put its own in their place.
OpenDesktopFunction currentOpenDesktop = systemOpenDesktop;
ListDesktopFunction currentListDesktop = systemListDesktop;
ListOwnDesktopFunction currentListOwnDesktop = systemListOwnDesktop;
PostFunction currentPost = systemPost;

// What a thread put on a desktop walks there, and what it found.
struct DesktopVisit {
  HDESK desktop = nullptr;
  ListDesktopFunction list = nullptr;
  WindowWalk walk;
  SystemError error = NoSystemError;
};

DWORD WINAPI visitFromDesktop(LPVOID parameter) {
  auto& visit = *static_cast<DesktopVisit*>(parameter);
  // A thread that has made no window and set no hook may change its desktop; this one is fresh.
  if (!table().setThreadDesktop(visit.desktop)) {
    visit.error = lastFailure();
    return 0;
  }
  SetLastError(ERROR_SUCCESS);
  // Like EnumWindows, EnumDesktopWindows returns FALSE also when the visit stopped it.
  if (!visit.list(visit.desktop, visitWindow, reinterpret_cast<LPARAM>(&visit.walk)) &&
      !visit.walk.stopped) {
    const DWORD error = GetLastError();
    visit.error = error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
  }
  return 0;
}

}  // namespace

SystemResult<bool> forEachTopLevelWindow(const std::function<bool(HWND)>& visit) {
  const ListOwnDesktopFunction list = currentListOwnDesktop;
  WindowWalk walk;
  walk.visit = &visit;
  SetLastError(ERROR_SUCCESS);
  const BOOL completed = list(visitWindow, reinterpret_cast<LPARAM>(&walk));
  // EnumWindows returns FALSE both when the callback stopped it and when it failed.
  const DWORD error = completed ? ERROR_SUCCESS : GetLastError();
  if (walk.failure) std::rethrow_exception(walk.failure);
  if (walk.stopped) return {false, NoSystemError};
  if (!completed) return {false, error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE};
  return {true, NoSystemError};
}

SystemResult<std::vector<std::wstring>> desktopNames() {
  const Table& user = table();
  if (user.getProcessWindowStation == nullptr || user.enumDesktops == nullptr)
    return {{}, CallNotAvailable};
  // The handle of GetProcessWindowStation is the process's own and is not closed.
  HWINSTA station = user.getProcessWindowStation();
  if (station == nullptr) return {{}, lastFailure()};
  DesktopNames desktops;
  const BOOL listed =
      user.enumDesktops(station, collectDesktopName, reinterpret_cast<LPARAM>(&desktops));
  if (desktops.failure) std::rethrow_exception(desktops.failure);
  if (!listed) return {std::move(desktops.names), lastFailure()};
  return {std::move(desktops.names), NoSystemError};
}

SystemResult<bool> forEachWindowFromItsDesktop(const std::wstring& desktopName,
                                               const std::function<bool(HWND)>& visit) {
  const Table& user = table();
  const OpenDesktopFunction open = currentOpenDesktop;
  const ListDesktopFunction list = currentListDesktop;
  if (user.closeDesktop == nullptr || user.setThreadDesktop == nullptr)
    return {false, CallNotAvailable};
  // EnumDesktopWindows needs DESKTOP_READOBJECTS; Wine's lists nothing without DESKTOP_ENUMERATE
  // as well (seen here), which the owner of a desktop has with the other. A thread put on the
  // desktop acts there with the rights of this handle, and that a post needs no more than reading
  // is documented nowhere, so the first try asks for DESKTOP_WRITEOBJECTS too. Each later try asks
  // for less; a post that the system then refuses leaves the program out of reach.
  constexpr ACCESS_MASK Reading = DESKTOP_ENUMERATE | DESKTOP_READOBJECTS;
  constexpr ACCESS_MASK Tries[] = {Reading | DESKTOP_WRITEOBJECTS, Reading, DESKTOP_READOBJECTS};
  DesktopHandle desktop;
  for (ACCESS_MASK access : Tries) {
    desktop.reset(open(desktopName.c_str(), 0, FALSE, access));
    if (desktop) break;
  }
  if (!desktop) return {false, lastFailure()};
  DesktopVisit walk;
  walk.desktop = desktop.get();
  walk.list = list;
  walk.walk.visit = &visit;
  KernelHandle thread(CreateThread(nullptr, 0, visitFromDesktop, &walk, 0, nullptr));
  if (!thread) return {false, lastFailure()};
  // Not bounded here: the thread may be abandoned only once it no longer uses the desktop, the
  // walk and the visit, which live in this frame. Nothing on it can hang: the listing and the
  // window queries wait for no other program, PostMessageA returns without waiting for the
  // window's thread (a hung program only fills its queue), and the visit's waits are its own.
  WaitForSingleObject(thread.get(), INFINITE);
  if (walk.walk.failure) std::rethrow_exception(walk.walk.failure);
  if (walk.error != NoSystemError) return {false, walk.error};
  return {!walk.walk.stopped, NoSystemError};
}

OpenDesktopFunction replaceOpenDesktopForTesting(OpenDesktopFunction open) {
  return replaceForTesting(currentOpenDesktop, open, &systemOpenDesktop);
}

ListDesktopFunction replaceListDesktopForTesting(ListDesktopFunction list) {
  return replaceForTesting(currentListDesktop, list, &systemListDesktop);
}

ListOwnDesktopFunction replaceListOwnDesktopForTesting(ListOwnDesktopFunction list) {
  return replaceForTesting(currentListOwnDesktop, list, &systemListOwnDesktop);
}

PostFunction replacePostForTesting(PostFunction post) {
  return replaceForTesting(currentPost, post, &systemPost);
}

std::uint32_t windowProcessId(HWND window) {
  if (table().getWindowThreadProcessId == nullptr) return 0;
  DWORD owner = 0;
  if (table().getWindowThreadProcessId(window, &owner) == 0) return 0;
  return owner;
}

SystemError postRequest(HWND window, WindowRequest request) {
  HWND root = table().getAncestor != nullptr ? table().getAncestor(window, GA_ROOT) : nullptr;
  const std::optional<Message> message = messageOf(request);
  if (!message) return ERROR_INVALID_PARAMETER;
  if (!currentPost(root != nullptr ? root : window, message->message, message->wParam, 0))
    return lastFailure();
  return NoSystemError;
}

}  // namespace vsk::user32
