#include "framework/platform/core/SystemResult.h"

#include "framework/platform/core/Win.h"

namespace vsk {

static_assert(CallNotAvailable == ERROR_CALL_NOT_IMPLEMENTED);

SystemError lastFailure() {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? static_cast<SystemError>(error) : ERROR_GEN_FAILURE;
}

}  // namespace vsk
