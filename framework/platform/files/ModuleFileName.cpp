#include "framework/platform/files/ModuleFileName.h"

#include "framework/platform/core/SizedCall.h"
#include "framework/platform/text/AnsiText.h"

#include <algorithm>

namespace vsk {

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

std::optional<std::wstring> runningProgramPath() { return wideModuleFileName(nullptr); }

}  // namespace vsk
