// FileException's own parts, apart from Exception's: they need the file name's operations, which
// the rest of the exception family does not.
#include "framework/errors/Exception.h"
#include "framework/errors/Messages.h"

namespace vsk {

FileException::FileException(std::int64_t code, std::string insert1, std::string insert2,
                             std::string insert3, const std::string& context)
    : Exception(code, std::move(insert1), std::move(insert2), std::move(insert3), context) {}

FileException::~FileException() = default;

const char* FileException::messageText() const {
  return storeComposed(
      composeMessage(code, fileName.displayName(0, DisplayRelative), insert1, insert2, context));
}

}  // namespace vsk
