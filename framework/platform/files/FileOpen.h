// Opening a file by name, over CreateFileW with the name that systemFileName (or completeName)
// forms (see FileSystem.h), so that a file whose full path is longer than MAX_PATH opens too.
#pragma once

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/SystemResult.h"
#include "framework/platform/core/Win.h"

#include <string>

namespace vsk {

// The parameters of CreateFileW besides the name; no security attributes, no template. The open
// always asks for the lowest impersonation level (SECURITY_SQOS_PRESENT with
// SECURITY_IDENTIFICATION), whatever flagsAndAttributes says: a name may lead to a pipe, whose
// server could otherwise act with the caller's token.
struct FileOpenRequest {
  DWORD access = 0;
  DWORD sharing = 0;
  DWORD disposition = OPEN_EXISTING;
  DWORD flagsAndAttributes = 0;
};

// The open file, or no handle and the system's error code. A name that could not be formed
// fails with its own error, and the system is not asked.
SystemResult<FileHandle> openFile(const SystemResult<std::wstring>& systemName,
                                  const FileOpenRequest& request);

}  // namespace vsk
