#include "framework/platform/SizedCall.h"

#include <vector>

namespace vsk {

namespace {
// The longest path Windows forms is 32767 UTF-16 units; in a double-byte ANSI code page that is up
// to twice as many bytes. Larger answers are taken as a fault rather than allocated.
constexpr std::size_t MaxTextSize = 0x10000;
}  // namespace

std::optional<std::string> callForText(const std::function<DWORD(char*, DWORD)>& call,
                                       std::size_t initialSize) {
  std::vector<char> buffer(initialSize == 0 ? 1 : initialSize, '\0');
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD result = call(buffer.data(), size);
    if (result == 0) return std::nullopt;
    if (result < size) return std::string(buffer.data(), result);
    // Too small: result is the size needed with the NUL. Guard against an answer that does not
    // grow the buffer, which would loop forever.
    if (result > MaxTextSize || result <= size) return std::nullopt;
    buffer.assign(result, '\0');
  }
}

std::optional<std::string> moduleFileName(HMODULE module, std::size_t initialSize) {
  std::vector<char> buffer(initialSize == 0 ? 1 : initialSize, '\0');
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD length = GetModuleFileNameA(module, buffer.data(), size);
    if (length == 0) return std::nullopt;
    if (length < size) return std::string(buffer.data(), length);
    if (buffer.size() >= MaxTextSize) return std::nullopt;
    buffer.assign(buffer.size() * 2, '\0');
  }
}

std::optional<std::string> fullPathName(const std::string& name, std::size_t initialSize) {
  return callForText(
      [&name](char* buffer, DWORD size) {
        return GetFullPathNameA(name.c_str(), size, buffer, nullptr);
      },
      initialSize);
}

std::optional<std::string> systemDirectory(std::size_t initialSize) {
  return callForText([](char* buffer, DWORD size) { return GetSystemDirectoryA(buffer, size); },
                     initialSize);
}

}  // namespace vsk
