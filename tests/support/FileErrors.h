// The FileException an action raises, for tests of the file layer.
#pragma once

#include "framework/errors/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace testing_support {

// The FileException that action raises, or nothing (a failure of the test) when it raises none.
inline std::optional<vsk::FileException> fileErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const vsk::FileException& error) {
    return error;
  }
  ADD_FAILURE() << "no FileException";
  return std::nullopt;
}

}  // namespace testing_support
