#include "framework/platform/core/SizedCall.h"

namespace vsk {

namespace {

// The convention of GetFullPathNameW and its kin, in the terms of readGrowing: the length
// without the NUL when the text fitted, the size needed with the NUL when it did not. An answer
// equal to the size is neither and is taken as a fault. The error of a failed call is read at
// once, before anything else can set the thread's last error.
template <typename Char, typename Call>
SystemResult<std::basic_string<Char>> callReportingSize(const Call& call, std::size_t initialSize) {
  SystemError error = ERROR_FILENAME_EXCED_RANGE;
  std::optional<std::basic_string<Char>> text = readGrowing<Char>(
      [&call, &error](Char* buffer, std::size_t size) -> std::size_t {
        const DWORD result = call(buffer, static_cast<DWORD>(size));
        if (result == 0) error = lastFailure();
        if (result < size) return result == 0 ? 0 : result + 1;
        return result > size ? result : 0;
      },
      initialSize);
  if (!text) return {std::basic_string<Char>(), error};
  return {std::move(*text), NoSystemError};
}

}  // namespace

SystemResult<std::wstring> callForText(const std::function<DWORD(wchar_t*, DWORD)>& call,
                                       std::size_t initialSize) {
  return callReportingSize<wchar_t>(call, initialSize);
}

}  // namespace vsk
