#include "framework/platform/ThreadId.h"

#include "framework/platform/Win.h"

namespace vsk {

std::uint32_t currentThreadId() { return GetCurrentThreadId(); }

}  // namespace vsk
