// The option parser over any argument text, with the handler of the parser's tests: it returns
// where the options end or raises one of the parse errors, never anything else. Every argument it
// walked past is an option (bare or in double quotes), the one it stopped at is none, and a file
// spec holds no comma (the comma ends it) and lies below the base folder unless rooted. Where it
// ends, which error it raises at which argument, and the name /d: reads are what a small model of
// the option rules makes of the arguments, character by character of code page 932.
#include "framework/cmdline/CommandLine.h"
#include "framework/cmdline/CommandLineParsing.h"
#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "framework/files/FileName.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "tests/framework/cmdline/ParseOptions.h"
#include "tests/native/fuzz/FuzzCheck.h"
#include "tests/native/fuzz/Model932.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

bool isPrefix(char c) { return c == '/' || c == '-'; }

// An option, or one in double quotes.
bool isOption(const std::string& argument) {
  return isPrefix(argument[0]) ||
         (argument.size() > 1 && argument[0] == '"' && isPrefix(argument[1]));
}

using Characters = std::vector<std::string>;

bool isBlank(const std::string& c) {
  return c.size() == 1 && (c == " " || (c[0] >= 0x09 && c[0] <= 0x0D));
}

char lowerLetter(const std::string& c) {
  return c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z' ? static_cast<char>(c[0] - 'A' + 'a') : c[0];
}

std::string joined(const Characters& chars, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += chars[i];
  return out;
}

// The option's text by characters: the argument itself, or in double quotes without them (the
// closing one only when it ends the argument); nothing for an argument that is no option.
std::optional<Characters> optionCharacters(const std::string& argument) {
  if (argument.empty()) return std::nullopt;
  if (isPrefix(argument[0])) return fuzz::characters932(argument);
  if (argument.size() < 2 || argument[0] != '"' || !isPrefix(argument[1])) return std::nullopt;
  Characters chars = fuzz::characters932(std::string_view(argument).substr(1));
  if (argument.size() > 2 && chars.back() == "\"") chars.pop_back();
  return chars;
}

struct ModelOutcome {
  long long code = 0;               // 0: no error
  unsigned index = 0;               // where the parse ended, or the argument of the error
  std::optional<std::string> name;  // the last name /d: read, before completion
};

// One option: 0 when its text is all taken, or the error it raises.
long long parseOptionByModel(const Characters& c, std::optional<std::string>& name) {
  std::size_t at = 1;  // after the prefix
  const std::size_t end = c.size();
  if (at == end) return vsk::MessageArgumentUsedUp;
  switch (lowerLetter(c[at++])) {
    case 'd': {
      if (at == end) return vsk::MessageArgumentUsedUp;
      if (lowerLetter(c[at]) != ':') return vsk::MessageBadSpecification;
      if (++at == end) return vsk::MessageArgumentUsedUp;
      const bool quoted = c[at] == "\"";
      if (quoted && ++at == end) return vsk::MessageArgumentUsedUp;
      std::size_t stop = at;
      while (stop < end && c[stop] != "," && !(quoted && c[stop] == "\"")) ++stop;
      name = joined(c, at, stop);
      at = stop < end && c[stop] == "\"" ? stop + 1 : stop;  // a comma stays unread
      break;
    }
    case 't':
    case 'u':
    case 'x':
      break;
    case 'e':
      if (at == end) return vsk::MessageArgumentUsedUp;
      if (lowerLetter(c[at++]) != 'q') return vsk::MessageBadSpecification;
      break;
    case 'n':
      while (at < end && isBlank(c[at])) ++at;
      if (at++ == end) return vsk::MessageArgumentUsedUp;
      break;
    default:
      return vsk::MessageUnknownOption;
  }
  while (at < end && isBlank(c[at])) ++at;
  return at == end ? 0 : vsk::MessageUnknownOption;
}

ModelOutcome parseByModel(const std::vector<std::string>& arguments, unsigned first) {
  ModelOutcome outcome;
  for (outcome.index = first; outcome.index < arguments.size(); ++outcome.index) {
    const std::optional<Characters> option = optionCharacters(arguments[outcome.index]);
    if (!option) break;
    outcome.code = parseOptionByModel(*option, outcome.name);
    if (outcome.code != 0) break;
  }
  return outcome;
}

bool isRootedByModel(const std::string& name) {
  if (name.empty()) return false;
  const bool separator = name[0] == '\\' || name[0] == '/';
  return name.size() >= 2 &&
         ((separator && name[1] == name[0]) || (name[1] == ':' && !fuzz::isLeadByte932(name[0])));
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
    const ModelOutcome model = parseByModel(arguments, first);
    long long raised = 0;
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
      raised = code;
      fuzz::require(code == vsk::MessageUnknownOption || code == vsk::MessageArgumentUsedUp ||
                        code == vsk::MessageBadSpecification,
                    "only parse errors are raised");
      fuzz::require(options.getArgumentIndex() < arguments.size(),
                    "an error names an argument that exists");
    }
    fuzz::require(raised == model.code, "the parse raises the error the model gives");
    fuzz::require(options.getArgumentIndex() == model.index,
                  "the parse stops, or fails, at the argument the model gives");
    // Below a folder with a drive, the name read is joined to it unless rooted.
    if (options.baseFolder == "C:\\Base" && options.defaultExtension.empty()) {
      const std::string read = model.name.value_or(std::string());
      const std::string expected =
          !model.name             ? std::string()
          : isRootedByModel(read) ? read
          : read.empty()          ? options.baseFolder
                                  : options.baseFolder + "\\" +
                               read.substr(std::min(read.find_first_not_of('\\'), read.size()));
      fuzz::require(options.file == expected, "the name /d: reads is the model's");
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
