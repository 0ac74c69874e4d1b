#include "framework/platform/core/SizedCall.h"

namespace vsk {

namespace {

// The convention of GetFullPathNameW and its kin, in the terms of readGrowing: the length
// without the NUL when the text fitted, the size needed with the NUL when it did not. An answer
// equal to the size is neither and is taken as a fault (a need of 0). The error of a failed call
// is read at once, before anything else can set the thread's last error.
template <typename Char, typename Call>
SystemResult<std::basic_string<Char>> callReportingSize(const Call& call, std::size_t initialSize) {
  return readGrowing<Char>(
      [&call](Char* buffer, std::size_t size) -> SystemResult<std::size_t> {
        const DWORD result = call(buffer, static_cast<DWORD>(size));
        if (result == 0) return {0, lastFailure()};
        if (result < size) return {result + 1, NoSystemError};
        return {result > size ? result : 0, NoSystemError};
      },
      initialSize);
}

}  // namespace

SystemResult<std::wstring> callForText(const std::function<DWORD(wchar_t*, DWORD)>& call,
                                       std::size_t initialSize) {
  return callReportingSize<wchar_t>(call, initialSize);
}

}  // namespace vsk
