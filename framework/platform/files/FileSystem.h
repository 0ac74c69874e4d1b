// Thin wrappers over the file-system calls that take a name: each hands back the system's error
// code (NoSystemError on success) instead of leaving it in the thread's last error.
//
// Names are ANSI text. Each wrapper converts the name to UTF-16 once, exactly (see AnsiText.h),
// and calls the wide function with it: the ANSI functions stop at MAX_PATH characters. A name
// with a byte sequence that the code page does not define names no file; the call is not made and
// fails with ERROR_NO_UNICODE_TRANSLATION.
#pragma once

#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/SystemResult.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vsk {

// The UTF-16 name that the wrappers call the system with. A name that fits LongestUsualPath, and
// whose full path does too, stays as given (relative, drive-relative or a device name alike), so
// that the system treats it as it always has. A longer one becomes the extended-length form of its
// full path as GetFullPathNameW forms it ("\\?\C:\..." or "\\?\UNC\server\share\..."): only a full
// path may take that form, since the system then no longer resolves "." and ".." or turns "/"
// into "\". A name given in the "\\?\" or "\\.\" form already is taken as it is.
// ERROR_NO_UNICODE_TRANSLATION for a name that does not convert; ERROR_FILENAME_EXCED_RANGE when
// the full path is longer than the system's longest path (32767 characters).
SystemResult<std::wstring> systemFileName(const std::string& name);

// A name as systemFileName forms it, together with the full path it stands for, from one
// completion (SystemPaths.h's wideFullPath): what the delete walks.
struct SystemName {
  std::wstring forCalls;  // systemFileName's result
  // The full path in the form the calls take it: the extended-length form when forCalls has it
  // (then both are the same), GetFullPathNameW's otherwise, a "\\.\" name's as well; a
  // "\\?\" name as given. Empty for an empty name.
  std::wstring fullPath;
};
SystemResult<SystemName> systemNameWithFullPath(const std::string& name);

// The file object's name, completed once: the full path that FileName::makeFullPath keeps for it
// (fullPathName's answer, SystemPaths.h) and the name that the calls take for it (systemFileName's
// answer), both from one completion, so that an open asks GetFullPathNameW once.
struct CompletedName {
  SystemResult<std::string> fullPath;
  SystemResult<std::wstring> forCalls;
};
CompletedName completeName(const std::string& name);

// Takes the name as given, never its extended-length form: the current directory serves relative
// names, which cannot be resolved against a "\\?\" path. A current directory longer than MAX_PATH
// is the system's to allow (Windows 10 1607 and later, for a long-path-aware program).
SystemError setCurrentDirectory(const std::string& name);

// The attributes of a file or folder (FILE_ATTRIBUTE_*).
SystemResult<std::uint32_t> fileAttributes(const std::string& name);
// A file, not a folder, that exists and can be looked at.
bool isExistingFile(const std::string& name);

}  // namespace vsk
