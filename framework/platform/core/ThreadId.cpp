#include "framework/platform/core/ThreadId.h"

#include "framework/platform/core/Win.h"

namespace vsk {

std::uint32_t currentThreadId() { return GetCurrentThreadId(); }

}  // namespace vsk
