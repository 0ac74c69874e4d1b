// Message composition from any code and any inserts, also through the exception as the program
// does: a message always starts with the program's name and ends with a full stop, and composing
// never raises. Filling a format is fuzzed on its own as well.
#include "framework/errors/Exception.h"
#include "framework/errors/Messages.h"
#include "tests/native/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto code = input.ConsumeIntegral<std::int64_t>();
  const std::string insert1 = input.ConsumeRandomLengthString(600);
  const std::string insert2 = input.ConsumeRandomLengthString(600);
  const std::string insert3 = input.ConsumeRandomLengthString(600);
  const std::string context = input.ConsumeRandomLengthString(600);
  const std::string format = input.ConsumeRemainingBytesAsString();

  fuzz::resultOrFrameworkException([&] {
    const std::string message = vsk::composeMessage(code, insert1, insert2, insert3, context);
    fuzz::require(message.rfind("tvsweep", 0) == 0, "a message starts with the program's name");
    fuzz::require(!message.empty() && message.back() == '.', "a message ends with a full stop");

    // The exception takes its context argument as it is, with nothing else on the stack, and so
    // composes the same text (seen up to a NUL that an insert brought in).
    const vsk::Exception error(code, insert1, insert2, insert3, context);
    fuzz::require(error.getContext() == context, "the context is the argument");
    fuzz::require(std::strcmp(error.messageText(), message.c_str()) == 0,
                  "the exception composes the same message");
  });
  fuzz::resultOrFrameworkException([&] {
    std::string out;
    vsk::insertTexts(out, format.c_str(), {insert1, insert2, nullptr, context});
    fuzz::require(out.find('\0') == std::string::npos, "a filled text holds no NUL");
  });
  return 0;
}
