// The thread id of the native build: Linux's own thread identifier, as unique among the running
// threads as the Windows one is.
#include "framework/platform/core/ThreadId.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace vsk {

std::uint32_t currentThreadId() { return static_cast<std::uint32_t>(syscall(SYS_gettid)); }

}  // namespace vsk
