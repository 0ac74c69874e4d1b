#include "framework/platform/text/ImageName.h"

#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/Win.h"

namespace vsk {

namespace {

bool isAscii(wchar_t c) { return c < 0x80; }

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
  if (target.empty() || name.size() != target.size() || name.size() > LongestPathUnits)
    return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (isAscii(name[i]) != isAscii(target[i])) return false;
  return CompareStringOrdinal(name.data(), static_cast<int>(name.size()), target.data(),
                              static_cast<int>(target.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace vsk
