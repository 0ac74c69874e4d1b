// The error of the date and time that a test's action raises.
#pragma once

#include "framework/errors/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace time_test {

// The insert of the 1313 that action raises, or "<none>" when it raises nothing.
inline std::string raised(const std::function<void()>& action) {
  try {
    action();
  } catch (const vsk::Exception& error) {
    EXPECT_EQ(error.getCode(), 1313);
    return error.getInsert1();
  }
  return "<none>";
}

}  // namespace time_test
