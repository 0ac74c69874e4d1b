// What a fuzz target may see: a result, or the framework's exception. Anything else (another
// exception, a broken promise of the result) stops the pass with the input that caused it.
#pragma once

#include "framework/errors/Exception.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace fuzz {

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// Runs call; a vsk::Exception is an answer, every other exception a fault.
template <typename Call>
void resultOrFrameworkException(Call&& call) {
  try {
    call();
  } catch (const vsk::Exception&) {
  } catch (const std::exception& other) {
    std::fprintf(stderr, "foreign exception: %s\n", other.what());
    std::abort();
  } catch (...) {
    std::fprintf(stderr, "foreign exception of unknown type\n");
    std::abort();
  }
}

}  // namespace fuzz
