// The option handler of the parser's tests; the native fuzz target reads the program's own table
// (tool/ProgramOptions.h).
#pragma once

#include "framework/cmdline/CommandLineParsing.h"

#include <string>

namespace testing_support {

// Knows the letters of the program's own handler (d with a colon and a file spec, t, u, x), and
// two more that reach the remaining readers: e requires a "q" in either case, n takes the next
// character after any white space.
class TestOptions : public vsk::CommandLineParsing {
 public:
  std::string baseFolder;
  std::string defaultExtension;
  std::string seen;  // letters handled, in order; n adds the character it read
  std::string file;  // the name that d read
  std::string rest;  // what d left unread

  bool handleOption() override {
    char letter = nextCharLower(false);
    switch (letter) {
      case 'd':
        expectChar(':');
        readFileSpec(file, defaultExtension, baseFolder);
        rest = position != nullptr ? position : "";
        break;
      case 't':
      case 'u':
      case 'x':
        break;
      case 'e':
        expectChar('Q');
        break;
      case 'n':
        seen.push_back('n');
        letter = nextChar(true);
        break;
      default:
        return false;
    }
    seen.push_back(letter);
    return true;
  }
};

}  // namespace testing_support
