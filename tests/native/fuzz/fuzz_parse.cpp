// The option parser over any argument text, with the program's own option table
// (tool/ProgramOptions.h): it returns where the options end or raises one of the parse errors,
// never anything else. Every argument it walked past is an option (bare or in double quotes), the
// one it stopped at is none, and a file spec holds no comma (the comma ends it). Where it ends,
// which error it raises at which argument, which of the program's settings it sets and the name
// /d: reads are what a small model of the program's options makes of the arguments, character by
// character of code page 932. Before the first input, every letter and byte after each prefix is
// held against the model, so a table that gains, loses or rewires an option fails every pass.
#include "framework/cmdline/CommandLine.h"
#include "framework/cmdline/CommandLineParsing.h"
#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "framework/files/FileName.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "tests/native/fuzz/FuzzCheck.h"
#include "tests/native/fuzz/Model932.h"
#include "tool/ProgramOptions.h"

#include <fuzzer/FuzzedDataProvider.h>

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

// What the program's options set (ThisApp's fields of the same names).
struct ProgramSettings {
  bool fileOptionGiven = false;
  vsk::FileName fileToDelete;
  bool shutDownControlCenter = false;
  bool withLibraries = false;
  bool protectionToolOnly = false;
};

// The program's parser, reading into settings of its own.
class ProgramOptionsParsing : public vsk::CommandLineParsing {
 public:
  ProgramSettings settings;
  bool handleOption() override { return readProgramOption(*this, settings); }
};

struct ModelOutcome {
  long long code = 0;               // 0: no error
  unsigned index = 0;               // where the parse ended, or the argument of the error
  std::optional<std::string> name;  // the last name /d: read, before completion
  ProgramSettings settings;         // the flags set, fileToDelete left empty
};

// One option: 0 when its text is all taken, or the error it raises. A flag is set once its letter
// is read, and d's once its colon is.
long long parseOptionByModel(const Characters& c, ModelOutcome& outcome) {
  std::optional<std::string>& name = outcome.name;
  std::size_t at = 1;  // after the prefix
  const std::size_t end = c.size();
  if (at == end) return vsk::MessageArgumentUsedUp;
  switch (lowerLetter(c[at++])) {
    case 'd': {
      if (at == end) return vsk::MessageArgumentUsedUp;
      if (lowerLetter(c[at]) != ':') return vsk::MessageBadSpecification;
      outcome.settings.fileOptionGiven = true;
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
      outcome.settings.shutDownControlCenter = true;
      break;
    case 'u':
      outcome.settings.withLibraries = true;
      break;
    case 'x':
      outcome.settings.protectionToolOnly = true;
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
    outcome.code = parseOptionByModel(*option, outcome);
    if (outcome.code != 0) break;
  }
  return outcome;
}

// The parse of text's arguments from first by the program's table, held against the model.
void checkAgainstModel(const std::string& text, unsigned first) {
  fuzz::resultOrFrameworkException([&] {
    vsk::splitCommandLine(text.c_str());
    const auto& arguments = vsk::commandLineArguments;
    const ModelOutcome model = parseByModel(arguments, first);
    ProgramOptionsParsing options;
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
    const ProgramSettings& set = options.settings;
    fuzz::require(set.fileOptionGiven == model.settings.fileOptionGiven,
                  "d counts as given where the model has it");
    fuzz::require(set.shutDownControlCenter == model.settings.shutDownControlCenter,
                  "t sets what the model has it set");
    fuzz::require(set.withLibraries == model.settings.withLibraries,
                  "u sets what the model has it set");
    fuzz::require(set.protectionToolOnly == model.settings.protectionToolOnly,
                  "x sets what the model has it set");
    // The name read, completed as every file name is; an empty one stays empty.
    const std::string read = model.name.value_or(std::string());
    const std::string expected = read.empty() ? read : vsk::FileName(read).makeFullPath();
    fuzz::require(set.fileToDelete == expected, "the name /d: reads is the model's");
    // By characters: the byte after a lead byte belongs to it, even where the code page has no
    // such character (text from the system is always valid in it).
    fuzz::require(vsk::findCharacter(set.fileToDelete, ',') == std::string::npos,
                  "a comma ends a file spec");
  });
}

}  // namespace

// Each byte after each prefix, alone and followed by ":x": the program knows exactly the letters
// the model knows, and each sets what the model says.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const char* prefix : {"/", "-", "\"/"}) {
    for (int byte = 1; byte < 256; ++byte) {
      const std::string option = prefix + std::string(1, static_cast<char>(byte));
      checkAgainstModel(option, 0);
      checkAgainstModel(option + ":x", 0);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The first argument to parse comes from the input's last byte; the front is the command-line
  // text.
  const unsigned first = input.ConsumeIntegralInRange<unsigned>(0, 3);
  const std::string text = input.ConsumeRemainingBytesAsString();  // ends at its first NUL
  checkAgainstModel(text, first);
  return 0;
}
