// Thin wrappers over the file-system calls that take a name: each hands back the system's error
// code (NoSystemError on success) instead of leaving it in the thread's last error. Names are ANSI
// text that converts exactly (see AnsiText.h), so the system's own conversion of them is exact too.
#pragma once

#include "framework/platform/SystemResult.h"

#include <cstdint>
#include <string>

namespace vsk {

SystemError deleteFile(const std::string& name);
SystemError removeDirectory(const std::string& name);
SystemError setCurrentDirectory(const std::string& name);

// The attributes of a file or folder (FILE_ATTRIBUTE_*).
SystemResult<std::uint32_t> fileAttributes(const std::string& name);
// A file, not a folder, that exists and can be looked at.
bool isExistingFile(const std::string& name);

}  // namespace vsk
