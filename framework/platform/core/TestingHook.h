// How every hook of the form `Fn replaceXForTesting(Fn with)` is carried out: the program calls
// through `current`, which holds the system's own function (or object) unless a test has put its
// own in its place. A null `with` puts the system's back. The one replaced is returned, so that
// tests/support/ScopedReplacement.h can put it back on every way out of a test.
#pragma once

#include <utility>

namespace vsk {

template <class Fn>
Fn replaceForTesting(Fn& current, Fn with, Fn system) {
  return std::exchange(current, with != nullptr ? with : system);
}

}  // namespace vsk
