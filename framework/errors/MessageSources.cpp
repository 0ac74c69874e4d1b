#include "framework/errors/MessageSources.h"

#include "framework/errors/MessageOrigin.h"
#include "framework/files/FileName.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/files/ModuleFileName.h"
#include "framework/platform/processes/User32.h"

#include <array>
#include <optional>
#include <utility>

namespace vsk {

namespace {

constexpr int TextBufferSize = 512;  // 511 characters and the NUL; longer texts are cut

}  // namespace

bool loadText(unsigned id, std::string& out) {
  const MessageOrigin* origin = messageOrigin();
  HMODULE first = nullptr;
  HMODULE second = nullptr;
  if (origin != nullptr) {
    first = origin->firstTextModule();
    second = origin->secondTextModule();
  }
  // String ids are 16 bits and LoadStringA uses only the low word of a larger number, which would
  // find the text of some other id; such a number finds no text here instead.
  if (id > 0xFFFF) {
    out.clear();
    return false;
  }
  // LoadStringA copies at most 511 bytes of a longer text and terminates them, so such a text is
  // cut there; it returns 0 for an id without a text and for an empty entry alike.
  std::array<char, TextBufferSize> buffer{};
  int length = user32::loadString(first, id, buffer.data(), TextBufferSize);
  if (length <= 0) {
    buffer.fill('\0');
    length = user32::loadString(second, id, buffer.data(), TextBufferSize);
  }
  if (length <= 0) {
    out.clear();
    return false;
  }
  out.assign(buffer.data());
  return true;
}

std::string messageProgramName() {
  const MessageOrigin* origin = messageOrigin();
  if (origin != nullptr) {
    if (std::optional<std::string> name = origin->programName()) return *std::move(name);
  }
  // Before the first start-up object and after the last: the program file's name, read whole so
  // that a long path is never cut.
  std::string name = FileName(moduleFileName(nullptr).value).namePart(false);
  if (name.empty()) name = "<unknown>";
  return name;
}

std::string messageMakerCode() {
  const MessageOrigin* origin = messageOrigin();
  return origin != nullptr ? origin->makerCode() : std::string();
}

}  // namespace vsk
