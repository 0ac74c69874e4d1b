// Calls of the "tell me the size you need" kind, retried with a buffer of the size the system asks
// for, so that no path is ever cut. The initial size is a parameter so that tests can force the
// regrow path with a tiny buffer.
//
// Paths are read in their UTF-16 form and converted to the ANSI code page only when every
// character has an exact ANSI form (framework/platform/text/AnsiText.h): the ANSI calls would hand
// over look-alikes that can name another file.
#pragma once

#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/SystemResult.h"
#include "framework/platform/core/Win.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace vsk {

// The longest path Windows forms and its NUL; in a double-byte ANSI code page that is up to twice
// as many bytes. Larger sizes are taken as a fault rather than allocated: such a text is no path.
template <typename Char>
inline constexpr std::size_t MaxTextSize = (LongestPathUnits + 1) * (sizeof(Char) == 1 ? 2 : 1);

// The one grow-and-retry loop. fill(buffer, size) tries a buffer of size characters and says how
// many characters, with the NUL, the text needs: at most size when the buffer holds it (then the
// text is the first needed - 1 characters), more when a larger buffer must be tried; or the
// error of the call, which fill reads right after it failed. Every retry is larger than the one
// before, and a need of 0 or above MaxTextSize fails with ERROR_FILENAME_EXCED_RANGE, so no
// answer can loop forever. Each call of the system adapts its own length convention to this one.
template <typename Char, typename Fill>
SystemResult<std::basic_string<Char>> readGrowing(Fill&& fill, std::size_t initialSize) {
  std::basic_string<Char> buffer(initialSize == 0 ? 1 : initialSize, Char());
  for (;;) {
    const std::size_t size = buffer.size();
    const SystemResult<std::size_t> needed = fill(buffer.data(), size);
    if (!needed.ok()) return {std::basic_string<Char>(), needed.error};
    if (needed.value == 0 || needed.value > MaxTextSize<Char>)
      return {std::basic_string<Char>(), ERROR_FILENAME_EXCED_RANGE};
    if (needed.value <= size) {
      buffer.resize(needed.value - 1);
      return {std::move(buffer), NoSystemError};
    }
    buffer.assign(needed.value, Char());
  }
}

// For GetFullPathNameW, GetCurrentDirectoryW, GetSystemDirectoryW and their kin: the call gets a
// buffer and its size in characters and returns 0 on failure, the length without the NUL when the
// text fitted, or the size needed including the NUL when it did not (then the buffer is not
// filled). On failure the error is the call's; a text that needs more than the longest path the
// system forms (an answer above MaxTextSize, or one that asks again for the size it had) fails
// with ERROR_FILENAME_EXCED_RANGE.
SystemResult<std::wstring> callForText(const std::function<DWORD(wchar_t*, DWORD)>& call,
                                       std::size_t initialSize = UsualPathSize);

// The path queries built on callForText are in SystemPaths.h, the module's file name in
// ModuleFileName.h.

// The path lengths of PathLimits.h, as the Windows headers spell them.
static_assert(UsualPathSize == MAX_PATH);
static_assert(LongestPathUnits == UNICODE_STRING_MAX_CHARS);

}  // namespace vsk
