#include "framework/platform/files/FileOpen.h"

#include <utility>

namespace vsk {

SystemResult<FileHandle> openFile(const SystemResult<std::wstring>& systemName,
                                  const FileOpenRequest& request) {
  if (!systemName.ok()) return {FileHandle(), systemName.error};
  FileHandle handle(CreateFileW(systemName.value.c_str(), request.access, request.sharing, nullptr,
                                request.disposition,
                                (request.flagsAndAttributes & ~SECURITY_VALID_SQOS_FLAGS) |
                                    SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                                nullptr));
  if (!handle.valid()) return {FileHandle(), lastFailure()};
  return {std::move(handle), NoSystemError};
}

}  // namespace vsk
