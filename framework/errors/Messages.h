// Texts of the string table, looked up by number at the moment of use, and the one-line message
// of an exception.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace vsk {

// Message words and texts the framework itself uses.
enum MessageId : unsigned {
  MessageUndocumented = 55296,  // "Undocumented/internal (%1)"
  MessageError = 55297,
  MessageWarning = 55298,
  MessageFatalError = 55299,
  MessageAbortedByUser = 55376,
  MessagePressAnyKey = 55377,
};

// Loads text id from the message module, then from the program's instance. A text is at most
// 511 characters: a longer one is cut there. An empty entry counts as missing.
bool loadText(unsigned id, std::string& out);

// Fills %1 to %9 of format with the inserts; "%%" gives "%", other pairs stay. The result ends
// before a NUL that an insert brought in. A null format gives the empty text.
void insertTexts(std::string& out, const char* format, std::initializer_list<std::string> inserts);

// loadText, then insertTexts; a missing text gives the empty text.
void composeText(std::string& out, unsigned id, std::initializer_list<std::string> inserts);

void appendNumber(std::string& text, std::int32_t value);

// "name[, context]: severity[ MAKERnumber] - detail."
std::string composeMessage(std::int64_t code, const std::string& insert1,
                           const std::string& insert2, const std::string& insert3,
                           const std::string& context);

}  // namespace vsk
