#include "framework/platform/SizedCall.h"

#include "framework/platform/AnsiText.h"

#include <vector>

namespace vsk {

namespace {

// The longest path Windows forms is 32767 UTF-16 units and its NUL; in a double-byte ANSI code
// page that is up to twice as many bytes. Larger answers are taken as a fault rather than
// allocated: such a text is no path.
template <typename Char>
constexpr std::size_t MaxTextSize = sizeof(Char) == 1 ? 0x10000 : 0x8000;

template <typename Char>
std::optional<std::basic_string<Char>> callForTextOf(const std::function<DWORD(Char*, DWORD)>& call,
                                                     std::size_t initialSize) {
  std::vector<Char> buffer(initialSize == 0 ? 1 : initialSize, Char());
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD result = call(buffer.data(), size);
    if (result == 0) return std::nullopt;
    if (result < size) return std::basic_string<Char>(buffer.data(), result);
    // Too small: result is the size needed with the NUL. Guard against an answer that does not
    // grow the buffer, which would loop forever.
    if (result > MaxTextSize<Char> || result <= size) return std::nullopt;
    buffer.assign(result, Char());
  }
}

std::optional<std::string> exactly(const std::optional<std::wstring>& text) {
  if (!text) return std::nullopt;
  return exactAnsi(*text);
}

}  // namespace

std::optional<std::string> callForText(const std::function<DWORD(char*, DWORD)>& call,
                                       std::size_t initialSize) {
  return callForTextOf(call, initialSize);
}

std::optional<std::wstring> callForText(const std::function<DWORD(wchar_t*, DWORD)>& call,
                                        std::size_t initialSize) {
  return callForTextOf(call, initialSize);
}

std::optional<std::string> moduleFileName(HMODULE module, std::size_t initialSize) {
  std::vector<wchar_t> buffer(initialSize == 0 ? 1 : initialSize, L'\0');
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD length = GetModuleFileNameW(module, buffer.data(), size);
    if (length == 0) return std::nullopt;
    if (length < size) return ansiMarkingInexact(std::wstring_view(buffer.data(), length));
    if (buffer.size() >= MaxTextSize<wchar_t>) return std::nullopt;
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

std::optional<std::string> fullPathName(const std::string& name, std::size_t initialSize) {
  std::wstring wideName = wideFromAnsi(name);
  if (wideName.empty() != name.empty()) return std::nullopt;
  return exactly(callForText(
      [&wideName](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(wideName.c_str(), size, buffer, nullptr);
      },
      initialSize));
}

std::optional<std::string> currentDirectoryPath(std::size_t initialSize) {
  return exactly(callForText(
      [](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); }, initialSize));
}

std::optional<std::string> systemDirectory(std::size_t initialSize) {
  return exactly(callForText(
      [](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); }, initialSize));
}

}  // namespace vsk
