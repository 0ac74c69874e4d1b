#include "framework/platform/text/ImageName.h"

#include "framework/platform/text/CaseMapping.h"

namespace vsk {

std::wstring_view lastPathComponent(std::wstring_view path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

bool imageFileNameIs(std::wstring_view imagePath, std::wstring_view nameLookedFor) {
  const std::wstring_view target = lastPathComponent(nameLookedFor);
  return !target.empty() && sameNameIgnoringCase(lastPathComponent(imagePath), target);
}

}  // namespace vsk
