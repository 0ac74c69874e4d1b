// Message composition from any code and any inserts, also through the exception as the program
// does: composing never raises, a message is the program's name, the context, the severity word
// of the code's class and its VK number (none for a free-text code), then its detail, and that
// detail, like every filled text, is what a one-pass model of the placeholders makes of the format
// and the inserts.
#include "framework/errors/Exception.h"
#include "framework/errors/Messages.h"
#include "tests/native/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <initializer_list>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The placeholders written out in one pass over the format: %1 to %9 take their insert (none
// gives nothing), %% gives %, any other pair and a trailing % stay; inserts are not read again,
// and the text ends before the first NUL.
std::string filledByModel(const std::string& format,
                          std::initializer_list<const std::string*> inserts) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      out.push_back(format[i]);
      continue;
    }
    const char next = format[++i];
    if (next >= '1' && next <= '9') {
      const std::size_t number = static_cast<std::size_t>(next - '1');
      if (number < inserts.size() && inserts.begin()[number] != nullptr)
        out += *inserts.begin()[number];
    } else if (next == '%') {
      out.push_back('%');
    } else {
      out.push_back('%');
      out.push_back(next);
    }
  }
  return out.substr(0, out.find('\0'));
}

bool isFreeText(std::int64_t code) {
  return code == vsk::MessageFatalFreeText || code == vsk::MessageErrorFreeText ||
         code == vsk::MessageWarningFreeText;
}

// The words of the string table: below 2000 (and every negative code) fatal, below 4000 an error,
// from there on a warning; the number is the code's low 32 bits, signed.
std::string severityAndNumber(std::int64_t code) {
  const std::string word = code < 2000 ? "fatal error" : code < 4000 ? "error" : "warning";
  if (isFreeText(code)) return word;
  const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(code & 0xFFFFFFFF));
  return word + " VK" + std::to_string(low);
}

}  // namespace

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
    const std::string head = context.empty() ? "tvsweep: " : "tvsweep, " + context + ": ";
    fuzz::require(message.rfind(head, 0) == 0, "a message starts with the name and the context");
    const std::string severity = severityAndNumber(code) + " - ";
    fuzz::require(
        message.compare(std::min(head.size(), message.size()), severity.size(), severity) == 0,
        "the severity word and the number follow the context");
    fuzz::require(!message.empty() && message.back() == '.', "a message ends with a full stop");
    // The detail of a code with a table text, and of a free-text code, follows the model; the
    // generic text of the others is checked through its own rows in the tests.
    std::string format;
    const bool fromTable =
        !isFreeText(code) && code >= 0 && code <= 0xFFFF && vsk::loadText(unsigned(code), format);
    if (isFreeText(code) || fromTable) {
      const std::string detail =
          isFreeText(code)
              ? filledByModel(insert1.substr(0, insert1.find('\0')), {&insert2, &insert3})
              : filledByModel(format, {&insert1, &insert2, &insert3});
      const std::string tail = " - " + detail + ".";
      fuzz::require(message.size() >= tail.size() &&
                        message.compare(message.size() - tail.size(), tail.size(), tail) == 0,
                    "the detail is what the model fills in");
    }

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
    fuzz::require(out == filledByModel(format.substr(0, format.find('\0')),
                                       {&insert1, &insert2, nullptr, &context}),
                  "a filled text is what the model fills in");
  });
  return 0;
}
