#include "framework/errors/Exception.h"

#include "framework/errors/ContextStack.h"
#include "framework/errors/MessageIds.h"
#include "framework/errors/Messages.h"

namespace vsk {

Severity severityOf(std::int64_t code) {
  if (code < FirstErrorCode) return Severity::FatalError;
  if (code < FirstWarningCode) return Severity::Error;
  return Severity::Warning;
}

Exception::Exception(std::int64_t code, std::string insert1, std::string insert2,
                     std::string insert3, const std::string& context)
    : code(code),
      insert1(std::move(insert1)),
      insert2(std::move(insert2)),
      insert3(std::move(insert3)) {
  if (context.empty()) {
    this->context = composeContext();
  } else {
    // The argument continues whatever the thread has on its stack; the guard leaves the stack as
    // it was, also when composing fails for want of memory.
    const ContextGuard guard = pushContext(context, true);
    this->context = composeContext();
  }
}

Exception::Exception(const Exception& other)
    : std::exception(other),
      code(other.code),
      insert1(other.insert1),
      insert2(other.insert2),
      insert3(other.insert3),
      context(other.context) {}

Exception& Exception::operator=(const Exception& other) {
  if (this != &other) {
    code = other.code;
    insert1 = other.insert1;
    insert2 = other.insert2;
    insert3 = other.insert3;
    context = other.context;
    composedText.reset();
  }
  return *this;
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
  try {
    return messageText();
  } catch (...) {
    // Only an allocation failure can get here; what() must not throw.
    return "";
  }
}

const char* Exception::messageText() const {
  return storeComposed(composeMessage(code, insert1, insert2, insert3, context));
}

const char* Exception::storeComposed(std::string text) const {
  if (composedText == nullptr) composedText = std::make_unique<std::string>();
  *composedText = std::move(text);
  return composedText->c_str();
}

}  // namespace vsk
