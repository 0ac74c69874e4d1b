#include "framework/platform/SizedCall.h"

#include "framework/platform/AnsiText.h"

#include <algorithm>

namespace vsk {

namespace {

// The convention of GetFullPathNameW and its kin, in the terms of readGrowing: the length
// without the NUL when the text fitted, the size needed with the NUL when it did not. An answer
// equal to the size is neither and is taken as a fault.
template <typename Char, typename Call>
std::optional<std::basic_string<Char>> callReportingSize(const Call& call,
                                                         std::size_t initialSize) {
  return readGrowing<Char>(
      [&call](Char* buffer, std::size_t size) -> std::size_t {
        const DWORD result = call(buffer, static_cast<DWORD>(size));
        if (result < size) return result == 0 ? 0 : result + 1;
        return result > size ? result : 0;
      },
      initialSize);
}

std::optional<std::string> exactly(const std::optional<std::wstring>& text) {
  if (!text) return std::nullopt;
  return exactAnsi(*text);
}

}  // namespace

std::optional<std::wstring> callForText(const std::function<DWORD(wchar_t*, DWORD)>& call,
                                        std::size_t initialSize) {
  return callReportingSize<wchar_t>(call, initialSize);
}

std::optional<std::wstring> wideModuleFileName(HMODULE module, std::size_t initialSize) {
  // GetModuleFileNameW gives no size: a cut name comes back as long as the buffer, so the next
  // try doubles it, up to the longest path.
  return readGrowing<wchar_t>(
      [module](wchar_t* buffer, std::size_t size) -> std::size_t {
        const DWORD length = GetModuleFileNameW(module, buffer, static_cast<DWORD>(size));
        if (length == 0) return 0;
        if (length < size) return length + 1;
        return size >= MaxTextSize<wchar_t> ? 0 : std::min(size * 2, MaxTextSize<wchar_t>);
      },
      initialSize);
}

std::optional<std::string> moduleFileName(HMODULE module, std::size_t initialSize) {
  std::optional<std::wstring> name = wideModuleFileName(module, initialSize);
  if (!name) return std::nullopt;
  return ansiMarkingInexact(*name);
}

std::optional<std::string> fullPathName(const std::string& name, std::size_t initialSize) {
  std::optional<std::wstring> wideName = wideFromAnsi(name);
  if (!wideName) return std::nullopt;
  // GetFullPathNameW normalizes even a "\\?\" name (trailing dots and blanks dropped, ".."
  // resolved), and so would name another file; the system takes that form verbatim, and so
  // does this: it is complete as given.
  if (wideName->starts_with(L"\\\\?\\")) return name;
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
