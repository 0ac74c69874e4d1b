#include "framework/platform/FileSystem.h"

#include "framework/platform/Win.h"

namespace vsk {

namespace {
SystemError outcome(BOOL succeeded) {
  return succeeded ? NoSystemError : static_cast<SystemError>(GetLastError());
}
}  // namespace

SystemError deleteFile(const std::string& name) { return outcome(DeleteFileA(name.c_str())); }

SystemError removeDirectory(const std::string& name) {
  return outcome(RemoveDirectoryA(name.c_str()));
}

SystemError setCurrentDirectory(const std::string& name) {
  return outcome(SetCurrentDirectoryA(name.c_str()));
}

SystemResult<std::uint32_t> fileAttributes(const std::string& name) {
  DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {0, static_cast<SystemError>(GetLastError())};
  return {attributes, NoSystemError};
}

bool isExistingFile(const std::string& name) {
  SystemResult<std::uint32_t> attributes = fileAttributes(name);
  return attributes.ok() && (attributes.value & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace vsk
