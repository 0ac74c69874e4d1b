#include "framework/errors/ContextStack.h"

#include "framework/platform/core/ThreadId.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace vsk {

namespace {

using ContextList = std::vector<ContextEntry>;

// Made on first use and kept until the process ends, so that exceptions raised while static
// objects are destroyed still find it.
std::mutex& contextLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::map<std::uint32_t, ContextList>& contextStacks() {
  static auto* stacks = new std::map<std::uint32_t, ContextList>;
  return *stacks;
}

// The caller holds contextLock.
ContextList& currentList() { return contextStacks()[currentThreadId()]; }

}  // namespace

ContextGuard::ContextGuard(ContextGuard&& other) noexcept
    : active(std::exchange(other.active, false)), count(std::exchange(other.count, 0)) {}

// Locking a std::mutex throws only when the system cannot lock at all; in a destructor that ends
// the program, which is the only honest outcome when the stack can no longer be kept in order.
ContextGuard::~ContextGuard() { popContext(*this); }

ContextGuard pushContext(const std::string& text, bool chained) {
  // Active with nothing counted yet, so that a failed append leaves a guard that pops nothing.
  ContextGuard guard;
  guard.active = true;
  {
    std::lock_guard<std::mutex> lock(contextLock());
    currentList().push_back(ContextEntry{text, chained});
  }
  guard.count = 1;
  return guard;
}

void popContext(ContextGuard& guard) {
  if (!guard.active) return;
  guard.active = false;
  std::lock_guard<std::mutex> lock(contextLock());
  ContextList& list = currentList();
  for (std::size_t i = 0; i < guard.count && !list.empty(); ++i) list.pop_back();
}

std::string composeContext() {
  std::lock_guard<std::mutex> lock(contextLock());
  const ContextList& list = currentList();
  if (list.empty()) return std::string();
  auto entry = list.rbegin();
  std::string result = entry->text;
  while (entry->chained && std::next(entry) != list.rend()) {
    ++entry;
    result = entry->text + ", " + result;
  }
  return result;
}

}  // namespace vsk
