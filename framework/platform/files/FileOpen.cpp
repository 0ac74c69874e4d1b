#include "framework/platform/files/FileOpen.h"

#include "framework/platform/files/FileSystem.h"

namespace vsk {

SystemResult<FileHandle> openFile(const std::string& name, const FileOpenRequest& request) {
  SystemResult<std::wstring> systemName = systemFileName(name);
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
