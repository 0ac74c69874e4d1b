#include "framework/platform/ImageName.h"

#include "framework/platform/SystemModule.h"

#include <algorithm>

namespace vsk {

namespace {

using CompareStringOrdinalFn = int(WINAPI*)(LPCWCH, int, LPCWCH, int, BOOL);

// Windows Vista and later have it; looked up so that the program still starts without it.
CompareStringOrdinalFn compareStringOrdinal() {
  static const CompareStringOrdinalFn entry = [] {
    CompareStringOrdinalFn found = nullptr;
    if (HMODULE kernel32 = kernel32Module()) lookUpEntry(kernel32, "CompareStringOrdinal", found);
    return found;
  }();
  return entry;
}

constexpr std::size_t MaxPathUnits = 32767;

bool isAscii(wchar_t c) { return c < 0x80; }

wchar_t upperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; }

// Without the system's comparison only ASCII letters are mapped; any other character must be
// the same. Names differing in the case of other letters are then told apart, never mistaken.
bool sameWithoutAsciiCase(std::wstring_view a, std::wstring_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](wchar_t x, wchar_t y) { return upperAscii(x) == upperAscii(y); });
}

}  // namespace

std::wstring_view lastPathComponent(std::wstring_view path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

bool imageFileNameIs(std::wstring_view imagePath, std::wstring_view nameLookedFor) {
  const std::wstring_view name = lastPathComponent(imagePath);
  const std::wstring_view target = lastPathComponent(nameLookedFor);
  // The ordinal mapping maps unit for unit, so names of different lengths never match. No path
  // component is longer than a path, which keeps the lengths within the int of the call.
  if (target.empty() || name.size() != target.size() || name.size() > MaxPathUnits) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (isAscii(name[i]) != isAscii(target[i])) return false;
  if (CompareStringOrdinalFn compare = compareStringOrdinal()) {
    return compare(name.data(), static_cast<int>(name.size()), target.data(),
                   static_cast<int>(target.size()), TRUE) == CSTR_EQUAL;
  }
  return sameWithoutAsciiCase(name, target);
}

}  // namespace vsk
