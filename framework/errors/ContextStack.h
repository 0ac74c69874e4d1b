// Per-thread stack of context texts that exceptions take their context from. Each thread sees only
// its own entries; one mutex guards the map of all threads' lists.
#pragma once

#include <cstddef>
#include <string>

namespace vsk {

struct ContextEntry {
  std::string text;
  bool chained = false;  // continues the context of the entry below it
};

struct ContextGuard {
  bool active = false;
  std::size_t count = 0;  // entries this guard pushed
};

ContextGuard pushContext(const std::string& text, bool chained);
void popContext(ContextGuard& guard);

// The newest entry's text, preceded by the texts of the entries that the chained ones continue,
// oldest first, joined by ", ".
std::string composeContext();

}  // namespace vsk
