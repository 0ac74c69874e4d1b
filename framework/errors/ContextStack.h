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

// Owns the entries that pushContext put on the current thread's list: they go when the guard
// goes, on every path out of the scope, or earlier through popContext. Moving hands the entries
// over; the guard moved from pops nothing. There is no assignment: a guard pops from the end of
// the list, so one assigned over an active guard would pop the newer entry in place of its own.
// A guard must end on the thread that made it, because it pops from the list of the thread that
// destroys it.
class ContextGuard {
 public:
  ContextGuard() = default;
  ContextGuard(ContextGuard&& other) noexcept;
  ContextGuard& operator=(ContextGuard&&) = delete;
  ContextGuard(const ContextGuard&) = delete;
  ContextGuard& operator=(const ContextGuard&) = delete;
  ~ContextGuard();

  bool isActive() const { return active; }

 private:
  friend ContextGuard pushContext(const std::string& text, bool chained);
  friend void popContext(ContextGuard& guard);

  bool active = false;
  std::size_t count = 0;  // entries this guard pushed
};

[[nodiscard]] ContextGuard pushContext(const std::string& text, bool chained);
// Pops the guard's entries now; a guard that is no longer active pops nothing.
void popContext(ContextGuard& guard);

// The newest entry's text, preceded by the texts of the entries that the chained ones continue,
// oldest first, joined by ", ".
std::string composeContext();

}  // namespace vsk
