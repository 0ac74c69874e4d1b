#include "framework/app/AppMessageOrigin.h"

#include "framework/app/Application.h"
#include "framework/app/StartUp.h"

namespace vsk {

namespace {

class AppMessageOrigin final : public MessageOrigin {
 public:
  constexpr AppMessageOrigin() = default;

  // Without either object the errors fall back to the program file's name (MessageSources.h).
  std::optional<std::string> programName() const override {
    if (currentApplication != nullptr) return currentApplication->applicationName();
    if (currentStartUp != nullptr) return currentStartUp->applicationName();
    return std::nullopt;
  }

  // Always terminated: the start-up object copies at most MakerCodeSize - 1 bytes.
  std::string makerCode() const override { return vsk::makerCode; }

  HMODULE firstTextModule() const override {
    return hasStartUp() ? currentStartUp->messageModuleHandle() : nullptr;
  }
  HMODULE secondTextModule() const override {
    return hasStartUp() ? currentStartUp->instanceHandle() : nullptr;
  }
};

constinit const AppMessageOrigin origin;

}  // namespace

const MessageOrigin& appMessageOrigin() { return origin; }

}  // namespace vsk
