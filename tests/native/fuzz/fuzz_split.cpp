// The splitter takes any text and never fails; no argument is empty, and no argument holds more
// bytes than the text had.
#include "framework/cmdline/CommandLine.h"
#include "tests/native/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // ends at its first NUL
  std::vector<std::string> arguments{"left over"};
  fuzz::resultOrFrameworkException([&] {
    vsk::splitCommandLine(text.c_str(), arguments);
    std::size_t total = 0;
    for (const std::string& argument : arguments) {
      fuzz::require(!argument.empty(), "no argument is empty");
      total += argument.size();
    }
    fuzz::require(total <= text.size(), "arguments hold no more than the text");
  });
  return 0;
}
