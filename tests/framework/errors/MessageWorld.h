// What composed messages read from the process: a start-up object named "tvsweep" with maker code
// "VK", and the current directory C:\Work. Everything is put back afterwards, so that other tests
// see no start-up object and their own current directory.
#pragma once

#include "framework/app/StartUp.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace errors_test {

class TestStartUp final : public vsk::StartUp {
 public:
  TestStartUp() : StartUp("VK", "tvsweep") {}
  std::string programPath() const override { return {}; }
  bool initialise() override { return true; }
  bool finishOk() override { return true; }
};

class MessageWorld : public ::testing::Test {
 protected:
  static constexpr const char* WorkFolder = "C:\\Work";

  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<TestStartUp> startUp;

 private:
  std::array<char, vsk::MakerCodeSize> savedMakerCode{};
  std::string savedDirectory;
  bool madeWorkFolder = false;
};

}  // namespace errors_test
