/*
 * Builds readable text from a message number and its inserts. composeMessage picks the detail's
 * format by the kind of code, lets insertTexts fill the placeholders, then sets program name,
 * context, severity and number in front. composeText is the shorter path: one table text, filled,
 * without that frame. Nothing is kept between calls.
 */
#include "framework/errors/Messages.h"

#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "framework/errors/MessageSources.h"

#include <array>
#include <charconv>

namespace vsk {

namespace {

bool isFreeTextCode(std::int64_t code) {
  return code == MessageFatalFreeText || code == MessageErrorFreeText ||
         code == MessageWarningFreeText;
}

// Keeps the low 32 bits and reads them as signed, so 0x80070005 shows as -2147024891.
std::int32_t low32(std::int64_t code) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(code & 0xFFFFFFFF));
}

}  // namespace

void insertTexts(std::string& out, const char* format, InsertList inserts) {
  // Neither format nor an insert may point into out: it is emptied here, before either is read.
  out.clear();
  if (format == nullptr) return;
  const InsertText* byNumber = inserts.begin();  // insert k of placeholder %k at index k - 1

  out = format;
  // Bytewise, also in a double-byte code page: a trail byte is 0x40 or above in every one of them,
  // so it is never taken for '%' or a digit.
  std::size_t i = 0;
  while ((i = out.find('%', i)) != std::string::npos) {
    if (i + 1 >= out.size()) break;  // a trailing '%' stays
    char next = out[i + 1];
    if (next >= '1' && next <= '9') {
      std::size_t number = static_cast<std::size_t>(next - '1');
      std::string_view insert =
          number < inserts.size() ? byNumber[number].text() : std::string_view();
      // With "%1 of %2" and the inserts "50%1" and "x", the scan resumes at index 4, behind the
      // inserted "%1", and the result is "50%1 of x".
      out.replace(i, 2, insert);
      i += insert.size();  // an inserted text is never scanned again
    } else if (next == '%') {
      // One '%' goes and the scan steps over the other, so "%%1" ends as a literal "%1".
      out.erase(i, 1);
      i += 1;
    } else {
      i += 2;  // "%0" and any other pair stay as they are
    }
  }
  std::size_t nul = out.find('\0');
  if (nul != std::string::npos) out.resize(nul);
}

void composeText(std::string& out, unsigned id, InsertList inserts) {
  // A buffer of its own, because insertTexts clears out before it reads the format.
  std::string format;
  if (!loadText(id, format)) {
    out.clear();
    return;
  }
  insertTexts(out, format.c_str(), inserts);
}

void appendNumber(std::string& text, std::int32_t value) {
  std::array<char, 16> digits{};
  auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  (void)error;  // 16 bytes always hold a 32-bit number
  // to_chars writes no terminating NUL, so the end pointer sets the length.
  text.append(digits.data(), end);
}

std::string composeMessage(std::int64_t code, const std::string& insert1,
                           const std::string& insert2, const std::string& insert3,
                           const std::string& context) {
  std::string detail;
  bool showNumber = true;
  std::string format;
  if (isFreeTextCode(code)) {
    insertTexts(detail, insert1.c_str(), {insert2, insert3});
    showNumber = false;
  } else if (code >= 0 && code <= 0xFFFF && loadText(static_cast<unsigned>(code), format)) {
    insertTexts(detail, format.c_str(), {insert1, insert2, insert3});
  } else {
    std::string argument;
    appendNumber(argument, low32(code));
    // Number and inserts become one argument for %1: code 70000 with "a", "" and "b" gives "70000,
    // a, b".
    for (const std::string* insert : {&insert1, &insert2, &insert3})
      if (!insert->empty()) argument += ", " + *insert;
    std::string generic;
    loadText(MessageUndocumented, generic);
    insertTexts(detail, generic.c_str(), {argument});
  }

  std::string severity;
  switch (severityOf(code)) {
    case Severity::FatalError:
      loadText(MessageFatalError, severity);
      break;
    case Severity::Error:
      loadText(MessageError, severity);
      break;
    case Severity::Warning:
      loadText(MessageWarning, severity);
      break;
  }

  std::string message = messageProgramName();
  if (!context.empty()) message += ", " + context;
  message += ": " + severity;
  if (showNumber) {
    message += ' ';
    message += messageMakerCode();
    appendNumber(message, low32(code));
  }
  // The period is added here, so a detail that brings its own shows two.
  message += " - " + detail + ".";
  return message;
}

}  // namespace vsk
