// The USER32 functions the program calls, loaded on first use from the system folder instead of
// imported. Loading USER32 sets up the window system for the process, which costs more than all
// the rest of a run (under Wine about 30 ms of 70), and most runs need none of it: the clean-up
// and the delete touch no window and map no case. Without USER32 the calls fail as described.
#pragma once

#include "framework/platform/CaseMapping.h"
#include "framework/platform/Win.h"

#include <string>

namespace vsk::user32 {

// charUpperBuff and charLowerBuff: see CaseMapping.h.

// LoadStringA; 0 (no text) without USER32.
int loadString(HINSTANCE module, UINT id, char* buffer, int bufferSize);

// EnumWindows, GetWindowThreadProcessId, GetAncestor and PostMessageA; FALSE, 0 and null without
// USER32.
BOOL enumWindows(WNDENUMPROC callback, LPARAM parameter);
DWORD getWindowThreadProcessId(HWND window, DWORD* processId);
HWND getAncestor(HWND window, UINT flags);
BOOL postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vsk::user32
