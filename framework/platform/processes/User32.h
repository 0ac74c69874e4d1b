// The USER32 calls of the windows and of the string table, over USER32's one table
// (User32Table.h), which is looked up on first use instead of imported. Without USER32 the calls
// fail as described.
#pragma once

#include "framework/platform/core/SystemResult.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/text/CaseMapping.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vsk::user32 {

// LoadStringA; 0 (no text) without USER32.
int loadString(HINSTANCE module, UINT id, char* buffer, int bufferSize);

// The requests a window can be sent to end its program: WM_CLOSE, WM_SYSCOMMAND with SC_CLOSE,
// and WM_QUIT (which ends the message loop of the thread that gets it); lParam is 0.
enum class WindowRequest { Close, SystemClose, Quit };

// Calls visit with each top-level window of the calling thread's desktop (EnumWindows), until it
// returns false. True when every window was visited, false when visit stopped the walk; an error
// when the enumeration failed, or without USER32 (CallNotAvailable). An exception from visit
// never unwinds through the system's frames: it is kept, the walk stops, and it is thrown again
// once EnumWindows has returned.
SystemResult<bool> forEachTopLevelWindow(const std::function<bool(HWND)>& visit);

// The desktops of this process's window station (EnumDesktopsW), the calling thread's among them;
// with an error, those listed before it.
SystemResult<std::vector<std::wstring>> desktopNames();

// The same walk over the windows of the named desktop (EnumDesktopWindows), made by a fresh thread
// of this process that SetThreadDesktop has put on that desktop: the system passes messages only
// between threads of one desktop, so a request to such a window must be posted from there. visit
// runs on that thread while the caller waits; an exception from it comes out here. The desktop is
// opened for writing its objects as well as reading them where its security allows it, since the
// thread acts there with the rights of that handle. An error when the desktop cannot be opened
// for reading, the thread cannot be started or put there, or the windows cannot be listed: that
// desktop's windows are out of sight.
SystemResult<bool> forEachWindowFromItsDesktop(const std::wstring& desktopName,
                                               const std::function<bool(HWND)>& visit);

// The id of the process that made the window; 0 when it cannot be told (or without USER32).
std::uint32_t windowProcessId(HWND window);

// Posts the request to the window's root ancestor (PostMessageA), or to the window itself when
// it has none; the error of the post, if any (ERROR_INVALID_PARAMETER, and nothing posted, for a
// value that is not one of the requests). Besides the refusal across integrity levels (UIPI,
// ERROR_ACCESS_DENIED), a post fails for a window destroyed since it was listed, and for one
// whose thread's queue already holds the most posted messages a queue takes (10,000 by
// default), that is, whose thread reads none of them.
SystemError postRequest(HWND window, WindowRequest request);
inline constexpr SystemError WindowGone = 1400;  // ERROR_INVALID_WINDOW_HANDLE
inline constexpr SystemError QueueFull = 1816;   // ERROR_NOT_ENOUGH_QUOTA

// Puts post in place of PostMessageA for postRequest (nullptr: the system's again) and returns
// the one before. Tests stand in with it for a system that refuses a request, as Windows does
// across integrity levels (UIPI) and Wine never does.
using PostFunction = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
PostFunction replacePostForTesting(PostFunction post);

// The same for OpenDesktopW and EnumDesktopWindows in forEachWindowFromItsDesktop: tests stand in
// with them for a desktop whose security refuses this run and for a listing that fails, neither
// of which Wine shows.
using OpenDesktopFunction = HDESK(WINAPI*)(LPCWSTR, DWORD, BOOL, ACCESS_MASK);
OpenDesktopFunction replaceOpenDesktopForTesting(OpenDesktopFunction open);
using ListDesktopFunction = BOOL(WINAPI*)(HDESK, WNDENUMPROC, LPARAM);
ListDesktopFunction replaceListDesktopForTesting(ListDesktopFunction list);
// And for EnumWindows in forEachTopLevelWindow: a listing of the caller's own desktop that fails.
using ListOwnDesktopFunction = BOOL(WINAPI*)(WNDENUMPROC, LPARAM);
ListOwnDesktopFunction replaceListOwnDesktopForTesting(ListOwnDesktopFunction list);

}  // namespace vsk::user32
