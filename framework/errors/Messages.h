// Texts of the string table, looked up by number at the moment of use, and the one-line message
// of an exception.
#pragma once

#include "framework/errors/MessageIds.h"
#include "framework/errors/MessageSources.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vsk {

// One insert of a message text. A null pointer stands for a missing insert and counts as the
// empty text; a text may hold NUL bytes, which end the filled-in result.
class InsertText {
 public:
  InsertText(const std::string& text) : view(text) {}
  InsertText(std::string_view text) : view(text) {}
  InsertText(const char* text)
      : view(text != nullptr ? std::string_view(text) : std::string_view()) {}

  std::string_view text() const { return view; }

 private:
  std::string_view view;
};

using InsertList = std::initializer_list<InsertText>;

// loadText, the lookup of a table text, is declared with the other sources of messages
// (MessageSources.h).

// Fills %1 to %9 of format with the inserts, the first for %1; a placeholder without an insert
// gives the empty text. "%%" gives "%", a trailing "%" and any other pair stay. Inserted texts are
// not scanned again. The result ends before a NUL that an insert brought in. A null format gives
// the empty text.
void insertTexts(std::string& out, const char* format, InsertList inserts);

// loadText, then insertTexts; a missing text gives the empty text.
void composeText(std::string& out, unsigned id, InsertList inserts);

void appendNumber(std::string& text, std::int32_t value);

// "name[, context]: severity[ MAKERnumber] - detail." The free-text codes take insert1 as the
// detail's own format, filled with insert2 and insert3, and show no number; a code without a
// table text shows the generic text MessageUndocumented with the number and the inserts that are
// not empty.
// Composing never fails: a missing word leaves the empty text in its place.
std::string composeMessage(std::int64_t code, const std::string& insert1,
                           const std::string& insert2, const std::string& insert3,
                           const std::string& context);

}  // namespace vsk
