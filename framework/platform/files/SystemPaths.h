// The system's paths that the file names ask for, declared without
// the Windows headers so that the code built on them needs none (SystemPaths.cpp carries them out,
// through the one grow-and-retry loop of SizedCall.h).
#pragma once

#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/SystemResult.h"

#include <cstddef>
#include <string>

namespace vsk {

// The one completion of a name to its full path: every full path the program forms comes from
// here, and nothing else calls GetFullPathNameW (or its ANSI form). The path is whole whatever
// its length. A name in the "\\?\" form is complete as given and comes back unchanged, never
// normalized: GetFullPathNameW would drop its trailing dots and blanks and resolve its "..", and
// so name another file than the one the system opens for it. The error is the call's, or
// ERROR_FILENAME_EXCED_RANGE for a full path longer than the longest path (32767 characters).
// initialSize is the first buffer's size in characters; tests pass a tiny one to force the
// regrow path.
SystemResult<std::wstring> wideFullPath(const std::wstring& name,
                                        std::size_t initialSize = UsualPathSize);

// The same for an ANSI name, in its exact ANSI form. Fails with ERROR_NO_UNICODE_TRANSLATION when
// the name holds a byte sequence that the code page does not define, or when the full path has no
// exact ANSI form (a current folder with a character outside the code page, say).
SystemResult<std::string> fullPathName(const std::string& name,
                                       std::size_t initialSize = UsualPathSize);
// fullPathName's answer from a completion already made: wideFull is wideFullPath's answer for
// wideName, the UTF-16 form of name. For a caller that needs the UTF-16 full path as well, so
// that the name is completed once.
SystemResult<std::string> fullPathNameFrom(const std::string& name, const std::wstring& wideName,
                                           const SystemResult<std::wstring>& wideFull);

// The process's current directory; ERROR_NO_UNICODE_TRANSLATION when it has no exact ANSI form.
SystemResult<std::string> currentDirectoryPath(std::size_t initialSize = UsualPathSize);

// The call that wideFullPath makes, GetFullPathNameW's arguments without its last: tests count
// the calls through it. Returns the one it replaced.
using FullPathCall = unsigned long (*)(const wchar_t* name, unsigned long size, wchar_t* buffer);
FullPathCall replaceFullPathCallForTesting(FullPathCall with);

}  // namespace vsk
