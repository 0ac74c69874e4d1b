#include "framework/platform/User32.h"

#include "framework/platform/CharClass.h"
#include "framework/platform/SystemModule.h"

#include <algorithm>

namespace vsk::user32 {

namespace {

struct Table {
  decltype(&CharUpperBuffA) charUpperBuff = nullptr;
  decltype(&CharLowerBuffA) charLowerBuff = nullptr;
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
  HMODULE module = loadSystemModule("user32.dll").release();
  if (module == nullptr) return table;
  lookUpEntry(module, "CharUpperBuffA", table.charUpperBuff);
  lookUpEntry(module, "CharLowerBuffA", table.charLowerBuff);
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

bool isAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

void charUpperBuff(std::string& text) {
  if (isAscii(text)) {
    std::transform(text.begin(), text.end(), text.begin(), toUpperAscii);
  } else if (table().charUpperBuff != nullptr) {
    table().charUpperBuff(text.data(), static_cast<DWORD>(text.size()));
  }
}

void charLowerBuff(std::string& text) {
  if (isAscii(text)) {
    std::transform(text.begin(), text.end(), text.begin(), toLowerAscii);
  } else if (table().charLowerBuff != nullptr) {
    table().charLowerBuff(text.data(), static_cast<DWORD>(text.size()));
  }
}

int loadString(HINSTANCE module, UINT id, char* buffer, int bufferSize) {
  return table().loadString != nullptr ? table().loadString(module, id, buffer, bufferSize) : 0;
}

BOOL enumWindows(WNDENUMPROC callback, LPARAM parameter) {
  return table().enumWindows != nullptr ? table().enumWindows(callback, parameter) : FALSE;
}

DWORD getWindowThreadProcessId(HWND window, DWORD* processId) {
  if (table().getWindowThreadProcessId == nullptr) {
    if (processId != nullptr) *processId = 0;
    return 0;
  }
  return table().getWindowThreadProcessId(window, processId);
}

HWND getAncestor(HWND window, UINT flags) {
  return table().getAncestor != nullptr ? table().getAncestor(window, flags) : nullptr;
}

BOOL postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return table().postMessage != nullptr ? table().postMessage(window, message, wParam, lParam)
                                        : FALSE;
}

}  // namespace vsk::user32
