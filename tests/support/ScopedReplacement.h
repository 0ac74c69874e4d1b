#pragma once

// Puts a test's function in the place of one the program calls (a clock, a post, a launcher, an
// entry of a table of looked-up functions) for as long as it lives, and puts the one before it
// back on every way out of the scope, an exception or a failed ASSERT included, so that no later
// test meets the test's stand-in. The place is a hook of the form `Fn replaceXForTesting(Fn with)`
// that returns the function it replaced.

namespace testing_support {

template <class Fn>
class ScopedReplacement {
 public:
  using Replace = Fn (*)(Fn);

  ScopedReplacement(Replace replace, Fn with) : replace(replace), saved(replace(with)) {}
  ScopedReplacement(const ScopedReplacement&) = delete;
  ScopedReplacement& operator=(const ScopedReplacement&) = delete;
  ~ScopedReplacement() { replace(saved); }

 private:
  Replace replace;
  Fn saved;
};

template <class Fn>
ScopedReplacement(Fn (*)(Fn), Fn) -> ScopedReplacement<Fn>;

}  // namespace testing_support
