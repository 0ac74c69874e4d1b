// Where composed messages come from in the running program: its name, the maker code before a
// message number, and the two modules whose string tables hold the texts. The start-up and
// application objects of framework/app hand it over through setMessageOrigin, so that the errors
// include nothing above themselves; without one a message starts with the program file's name
// and the texts come from the program's own module.
#pragma once

#include "framework/platform/core/Win.h"

#include <optional>
#include <string>

namespace vsk {

class MessageOrigin {
 public:
  constexpr MessageOrigin() = default;
  MessageOrigin(const MessageOrigin&) = delete;
  MessageOrigin& operator=(const MessageOrigin&) = delete;

  // The name a message starts with; none when the origin has none to give, and the message then
  // starts with the program file's name (messageProgramName, MessageSources.h).
  virtual std::optional<std::string> programName() const = 0;
  // At most 11 characters.
  virtual std::string makerCode() const = 0;
  // Searched first, then the second when the first has no text for the id.
  virtual HMODULE firstTextModule() const = 0;
  virtual HMODULE secondTextModule() const = 0;

 protected:
  ~MessageOrigin() = default;
};

// The origin every message is composed from from now on; null for none. The object must outlive
// every message (the framework's own is a static object).
void setMessageOrigin(const MessageOrigin* origin);
// The origin set last; null before the first.
const MessageOrigin* messageOrigin();

}  // namespace vsk
