// USER32's one table: every entry the program calls, looked up together on the first call of any
// of them (SystemLibrary.h) instead of imported. Loading USER32 sets up the window system for the
// process, which costs more than all the rest of a run (under Wine about 30 ms of 70), and most
// runs need none of it: the clean-up and the delete touch no window and map no case. It lies in
// the core because two rooms call it, the case mapping of text/ and the windows of processes/.
// Without USER32 every entry is null, and each caller says what its call then does.
#pragma once

#include "framework/platform/core/SystemLibrary.h"
#include "framework/platform/core/Win.h"

namespace vsk::user32 {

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
  decltype(&SetThreadDesktop) setThreadDesktop = user32.entry("SetThreadDesktop");
  decltype(&CharUpperBuffA) charUpperBuff = user32.entry("CharUpperBuffA");
  decltype(&CharLowerBuffA) charLowerBuff = user32.entry("CharLowerBuffA");
};

// The table, loaded on the first call and kept for the rest of the process.
const Table& table();

}  // namespace vsk::user32
