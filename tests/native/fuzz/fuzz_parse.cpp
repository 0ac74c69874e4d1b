// The option parser over any argument text, with the handler of the parser's tests: it returns
// where the options end or raises one of the parse errors, never anything else. Every argument it
// walked past is an option (bare or in double quotes), the one it stopped at is none, and a file
// spec holds no comma (the comma ends it) and lies below the base folder unless rooted.
#include "framework/cmdline/CommandLine.h"
#include "framework/cmdline/CommandLineParsing.h"
#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "framework/files/FileName.h"
#include "framework/platform/AnsiCharacters.h"
#include "tests/framework/cmdline/ParseOptions.h"
#include "tests/native/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool isPrefix(char c) { return c == '/' || c == '-'; }

// An option, or one in double quotes.
bool isOption(const std::string& argument) {
  return isPrefix(argument[0]) ||
         (argument.size() > 1 && argument[0] == '"' && isPrefix(argument[1]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The choices come from the input's last three bytes; the front is the command-line text.
  testing_support::TestOptions options;
  // A base folder without a drive lets the check below tell a join from a name read rooted.
  const char* const baseFolders[] = {"", "C:\\Base", "\\Base"};
  options.baseFolder = baseFolders[input.ConsumeIntegralInRange<std::size_t>(0, 2)];
  if (input.ConsumeBool()) options.defaultExtension = ".txt";
  const unsigned first = input.ConsumeIntegralInRange<unsigned>(0, 3);
  const std::string text = input.ConsumeRemainingBytesAsString();  // ends at its first NUL

  fuzz::resultOrFrameworkException([&] {
    vsk::splitCommandLine(text.c_str());
    const auto& arguments = vsk::commandLineArguments;
    try {
      const unsigned end = options.parse(first);
      fuzz::require(end == options.getArgumentIndex(), "parse returns where it stopped");
      if (first >= arguments.size()) {
        fuzz::require(end == first, "a start beyond the end is where the parse stops");
      } else {
        fuzz::require(end <= arguments.size(), "the parse stops within the arguments");
        for (unsigned i = first; i < end; ++i)
          fuzz::require(isOption(arguments[i]), "every argument walked past is an option");
        fuzz::require(end == arguments.size() || !isOption(arguments[end]),
                      "the parse stops at an argument that is no option");
      }
    } catch (const vsk::Exception& error) {
      const auto code = error.getCode();
      fuzz::require(code == vsk::MessageUnknownOption || code == vsk::MessageArgumentUsedUp ||
                        code == vsk::MessageBadSpecification,
                    "only parse errors are raised");
      fuzz::require(options.getArgumentIndex() < arguments.size(),
                    "an error names an argument that exists");
    }
    // By characters: the byte after a lead byte belongs to it, even where the code page has no
    // such character (text from the system is always valid in it).
    fuzz::require(vsk::findCharacter(options.file, ',') == std::string::npos,
                  "a comma ends a file spec");
    if (!options.baseFolder.empty() && !options.file.empty() &&
        !vsk::FileName(options.file).isRooted())
      fuzz::require(options.file == options.baseFolder ||
                        options.file.rfind(options.baseFolder + "\\", 0) == 0,
                    "a file spec that is not rooted lies below the base folder");
  });
  return 0;
}
