#include "framework/platform/NtFileApi.h"

namespace vsk::nt {

const FileApi& fileApi() {
  static const FileApi api;  // looked up on the first delete
  return api;
}

SystemError errorOf(LONG status) {
  const FileApi& api = fileApi();
  const SystemError error = api.usable() ? api.statusToError(status) : ERROR_GEN_FAILURE;
  return error != NoSystemError ? error : ERROR_GEN_FAILURE;
}

}  // namespace vsk::nt
