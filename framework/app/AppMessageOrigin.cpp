#include "framework/app/AppMessageOrigin.h"

#include "framework/app/Application.h"
#include "framework/app/StartUp.h"
#include "framework/files/FileName.h"

namespace vsk {

namespace {

class AppMessageOrigin final : public MessageOrigin {
 public:
  constexpr AppMessageOrigin() = default;

  std::string programName() const override {
    if (currentApplication != nullptr) return currentApplication->applicationName();
    if (currentStartUp != nullptr) return currentStartUp->applicationName();
    std::string name = FileName(currentProgramPath()).namePart(false);
    if (name.empty()) name = "<unknown>";
    return name;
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
