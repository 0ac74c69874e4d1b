#include "framework/platform/files/SystemPaths.h"

#include "framework/platform/core/SizedCall.h"
#include "framework/platform/files/PathForms.h"
#include "framework/platform/text/AnsiText.h"

namespace vsk {

namespace {

std::optional<std::string> exactly(const std::optional<std::wstring>& text) {
  if (!text) return std::nullopt;
  return exactAnsi(*text);
}

}  // namespace

std::optional<std::string> fullPathName(const std::string& name, std::size_t initialSize) {
  std::optional<std::wstring> wideName = wideFromAnsi(name);
  if (!wideName) return std::nullopt;
  // GetFullPathNameW normalizes even a "\\?\" name (trailing dots and blanks dropped, ".."
  // resolved), and so would name another file; the system takes that form verbatim, and so
  // does this: it is complete as given.
  if (isVerbatimName(*wideName)) return name;
  return exactly(callForText(
      [&wideName](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(wideName->c_str(), size, buffer, nullptr);
      },
      initialSize));
}

std::optional<std::string> currentDirectoryPath(std::size_t initialSize) {
  return exactly(callForText(
      [](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); }, initialSize));
}

}  // namespace vsk
