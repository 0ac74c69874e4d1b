#include "framework/platform/files/ModuleFileName.h"

#include "framework/platform/core/SizedCall.h"
#include "framework/platform/text/AnsiText.h"

#include <algorithm>

namespace vsk {

SystemResult<std::wstring> wideModuleFileName(HMODULE module, std::size_t initialSize) {
  // GetModuleFileNameW gives no size: a cut name comes back as long as the buffer, so the next
  // try doubles it, up to the longest path.
  return readGrowing<wchar_t>(
      [module](wchar_t* buffer, std::size_t size) -> SystemResult<std::size_t> {
        const DWORD length = GetModuleFileNameW(module, buffer, static_cast<DWORD>(size));
        if (length == 0) return {0, lastFailure()};
        if (length < size) return {length + 1, NoSystemError};
        return {size >= MaxTextSize<wchar_t> ? 0 : std::min(size * 2, MaxTextSize<wchar_t>),
                NoSystemError};
      },
      initialSize);
}

SystemResult<std::string> moduleFileName(HMODULE module, std::size_t initialSize) {
  SystemResult<std::wstring> name = wideModuleFileName(module, initialSize);
  if (!name.ok()) return {std::string(), name.error};
  return {ansiMarkingInexact(name.value), NoSystemError};
}

SystemResult<std::wstring> runningProgramPath() { return wideModuleFileName(nullptr); }

}  // namespace vsk
