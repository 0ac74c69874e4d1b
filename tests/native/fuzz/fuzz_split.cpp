// The splitter takes any text and never fails, and its arguments are the text's own: each is a
// piece of the text that starts and ends on a character of the code page (the native build's is
// 932, so a trail byte 0x5C is never taken for a backslash), no argument is empty, only white
// space lies between them, and nothing but white space is left out. Joined with blanks and split
// again, they give themselves back. And they are what a small model of the rules makes of the
// text, character by character: a blank, a tab or a line feed outside quotes ends an argument and
// the white space after it is skipped; a quote toggles the quoting and stays; a backslash stays
// and keeps the character after it from being a separator or a quote.
#include "framework/cmdline/CommandLine.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/CharClass.h"
#include "tests/native/fuzz/FuzzCheck.h"
#include "tests/native/fuzz/Model932.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isSeparator(char c) { return c == '\t' || c == '\n' || c == ' '; }

std::size_t skipWhiteSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && vsk::isWhiteSpace(text[at])) ++at;
  return at;
}

bool isSingleByteWhiteSpace(const std::string& character) {
  return character.size() == 1 &&
         (character == " " || (character[0] >= 0x09 && character[0] <= 0x0D));
}

std::vector<std::string> splitByModel(std::string_view text) {
  const std::vector<std::string> chars = fuzz::characters932(text);
  std::vector<std::string> arguments;
  std::string token;
  bool quoted = false;
  auto endArgument = [&] {
    if (!token.empty()) arguments.push_back(token);
    token.clear();
  };
  for (std::size_t i = 0; i < chars.size();) {
    const std::string& c = chars[i++];
    if (!quoted && (c == " " || c == "\t" || c == "\n")) {
      endArgument();
      while (i < chars.size() && isSingleByteWhiteSpace(chars[i])) ++i;
      continue;
    }
    token += c;
    if (c == "\"") quoted = !quoted;
    if (c == "\\" && i < chars.size()) token += chars[i++];
  }
  endArgument();
  return arguments;
}

void checkPiecesOfTheText(std::string_view text, const std::vector<std::string>& arguments) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    fuzz::require(!argument.empty(), "no argument is empty");
    // Before the first argument only a separator starts a gap (a carriage return at the very
    // start is a character of the argument); between two, the gap is white space.
    if (i > 0 || (!text.empty() && isSeparator(text[0]))) at = skipWhiteSpace(text, at);
    fuzz::require(text.substr(at, argument.size()) == argument,
                  "an argument is the piece of the text where it stands");
    fuzz::require(vsk::isCharacterStart(text, at), "an argument starts on a character");
    at += argument.size();
    fuzz::require(vsk::isCharacterStart(text, at), "an argument ends on a character");
  }
  fuzz::require(skipWhiteSpace(text, at) == text.size(), "only white space is left out");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.substr(0, bytes.find('\0'));  // the splitter ends at a NUL
  std::vector<std::string> arguments{"left over"};
  fuzz::resultOrFrameworkException([&] {
    vsk::splitCommandLine(text.c_str(), arguments);
    checkPiecesOfTheText(text, arguments);
    fuzz::require(arguments == splitByModel(text), "the arguments are what the model splits");

    // Only the last argument can hold an open quote or end in a lone backslash or lead byte, so
    // joining with blanks keeps every argument apart.
    std::string joined;
    for (const std::string& argument : arguments) {
      if (!joined.empty()) joined.push_back(' ');
      joined += argument;
    }
    std::vector<std::string> again;
    vsk::splitCommandLine(joined.c_str(), again);
    fuzz::require(again == arguments, "the joined arguments split into themselves");
  });
  return 0;
}
