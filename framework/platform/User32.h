// The USER32 functions the program calls, looked up on first use (SystemLibrary.h) instead of
// imported. Loading USER32 sets up the window system for the process, which costs more than all
// the rest of a run (under Wine about 30 ms of 70), and most runs need none of it: the clean-up
// and the delete touch no window and map no case. Without USER32 the calls fail as described.
#pragma once

#include "framework/platform/CaseMapping.h"
#include "framework/platform/SystemResult.h"
#include "framework/platform/Win.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vsk::user32 {

// charUpperBuff and charLowerBuff: see CaseMapping.h (CaseMapping.cpp).

// LoadStringA; 0 (no text) without USER32.
int loadString(HINSTANCE module, UINT id, char* buffer, int bufferSize);

// The requests a window can be sent to end its program: WM_CLOSE, WM_SYSCOMMAND with SC_CLOSE,
// and WM_QUIT (which ends the message loop of the thread that gets it); lParam is 0.
enum class WindowRequest { Close, SystemClose, Quit };

// Calls visit with each top-level window of the desktop (EnumWindows), until it returns false.
// True when every window was visited, false when visit stopped the walk; an error when the
// enumeration failed, or without USER32 (CallNotAvailable). An exception from visit
// never unwinds through the system's frames: it is kept, the walk stops, and it is thrown again
// once EnumWindows has returned.
SystemResult<bool> forEachTopLevelWindow(const std::function<bool(HWND)>& visit);

// The same for every desktop of this process's window station (EnumDesktopsW, then OpenDesktopW
// and EnumDesktopWindows on each, this thread's own desktop among them): EnumWindows sees only the
// caller's desktop, and a program may make its windows on a desktop of its own (CreateDesktop).
// A desktop that cannot be opened for reading is skipped: its windows are out of this run's
// sight. A window can be visited twice when the desktop list names one desktop twice. An error
// when the desktops cannot be listed, or without USER32 (CallNotAvailable).
SystemResult<bool> forEachWindowOfEveryDesktop(const std::function<bool(HWND)>& visit);

// The id of the process that made the window; 0 when it cannot be told (or without USER32).
std::uint32_t windowProcessId(HWND window);

// Posts the request to the window's root ancestor (PostMessageA), or to the window itself when
// it has none; the error of the post, if any.
SystemError postRequest(HWND window, WindowRequest request);

// Puts post in place of PostMessageA for postRequest (nullptr: the system's again) and returns
// the one before. Tests stand in with it for a system that refuses a request, as Windows does
// across integrity levels (UIPI) and Wine never does.
using PostFunction = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
PostFunction replacePost(PostFunction post);

}  // namespace vsk::user32
