#include "framework/platform/User32.h"

#include "framework/platform/CharClass.h"
#include "framework/platform/SizedCall.h"

#include <algorithm>
#include <optional>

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

template <typename Fn>
void lookUp(HMODULE module, const char* name, Fn& entry) {
  // GetProcAddress hands out every entry as FARPROC; the detour through void* is the portable way
  // to the entry's real type.
  entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Loaded once, by full path (never found through the search order, which starts in the program's
// folder), and kept until the process ends: the module is never freed, since windows and strings
// of it may be in use until then.
Table load() {
  Table table;
  std::optional<std::string> folder = systemDirectory();
  if (!folder || folder->empty()) return table;
  std::string path = *folder;
  if (path.back() != '\\') path += '\\';
  path += "user32.dll";
  HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) return table;
  lookUp(module, "CharUpperBuffA", table.charUpperBuff);
  lookUp(module, "CharLowerBuffA", table.charLowerBuff);
  lookUp(module, "LoadStringA", table.loadString);
  lookUp(module, "EnumWindows", table.enumWindows);
  lookUp(module, "GetWindowThreadProcessId", table.getWindowThreadProcessId);
  lookUp(module, "GetAncestor", table.getAncestor);
  lookUp(module, "PostMessageA", table.postMessage);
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
