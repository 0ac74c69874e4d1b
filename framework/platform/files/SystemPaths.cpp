#include "framework/platform/files/SystemPaths.h"

#include "framework/platform/core/SizedCall.h"
#include "framework/platform/core/TestingHook.h"
#include "framework/platform/files/PathForms.h"
#include "framework/platform/text/AnsiText.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace vsk {

namespace {

static_assert(std::is_same_v<DWORD, unsigned long>);

unsigned long systemFullPath(const wchar_t* name, unsigned long size, wchar_t* buffer) {
  return GetFullPathNameW(name, size, buffer, nullptr);
}

FullPathCall fullPathCall = systemFullPath;

SystemResult<std::string> exactly(const SystemResult<std::wstring>& text) {
  if (!text.ok()) return {std::string(), text.error};
  std::optional<std::string> ansi = exactAnsi(text.value);
  if (!ansi) return {std::string(), ERROR_NO_UNICODE_TRANSLATION};
  return {std::move(*ansi), NoSystemError};
}

}  // namespace

FullPathCall replaceFullPathCallForTesting(FullPathCall with) {
  return replaceForTesting(fullPathCall, with, &systemFullPath);
}

SystemResult<std::wstring> wideFullPath(const std::wstring& name, std::size_t initialSize) {
  if (isVerbatimName(name)) return {name, NoSystemError};
  // GetFullPathNameW forms the path from the text and the current directories alone; it opens
  // nothing and asks no disk.
  return callForText(
      [&name](wchar_t* buffer, DWORD size) { return fullPathCall(name.c_str(), size, buffer); },
      initialSize);
}

SystemResult<std::string> fullPathName(const std::string& name, std::size_t initialSize) {
  std::optional<std::wstring> wideName = wideFromAnsi(name);
  if (!wideName) return {std::string(), ERROR_NO_UNICODE_TRANSLATION};
  if (isVerbatimName(*wideName)) return {name, NoSystemError};
  return fullPathNameFrom(name, *wideName, wideFullPath(*wideName, initialSize));
}

SystemResult<std::string> fullPathNameFrom(const std::string& name, const std::wstring& wideName,
                                           const SystemResult<std::wstring>& wideFull) {
  // The bytes as given, not converted back: the name the system takes verbatim.
  if (isVerbatimName(wideName)) return {name, NoSystemError};
  return exactly(wideFull);
}

SystemResult<std::string> currentDirectoryPath(std::size_t initialSize) {
  return exactly(callForText(
      [](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); }, initialSize));
}

}  // namespace vsk
