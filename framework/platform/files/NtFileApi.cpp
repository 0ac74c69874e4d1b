#include "framework/platform/files/NtFileApi.h"

#include <utility>

namespace vsk::nt {

namespace {
FileApi::CreateFileFn createInstead = nullptr;
}  // namespace

const FileApi& fileApi() {
  static const FileApi api;  // looked up on the first delete
  return api;
}

FileApi::CreateFileFn replaceCreateFile(FileApi::CreateFileFn create) {
  return std::exchange(createInstead, create);
}

FileApi::CreateFileFn createFileFunction() {
  return createInstead != nullptr ? createInstead : fileApi().createFile;
}

SystemError errorOf(LONG status) {
  const FileApi& api = fileApi();
  const SystemError error = api.usable() ? api.statusToError(status) : ERROR_GEN_FAILURE;
  return error != NoSystemError ? error : ERROR_GEN_FAILURE;
}

}  // namespace vsk::nt
