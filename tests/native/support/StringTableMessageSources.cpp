// The sources of messages in the native build: the texts come from the program's own resource
// script, read once, with the lookup rules of the Windows build (16-bit ids, an empty entry counts
// as missing, a text cut at 511 characters); the program is "tvsweep" with the maker code "VK", as
// the start-up object of the Windows tests names it.
#include "framework/errors/MessageSources.h"
#include "framework/errors/Messages.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace vsk {

namespace {

constexpr std::size_t LongestText = 511;

// Lines of the form `    1001, "file %1 not found"`; a doubled quote is one quote.
std::map<unsigned, std::string> readStringTable(const char* path) {
  std::ifstream script(path);
  if (!script) throw std::runtime_error(std::string("cannot read the string table ") + path);
  std::map<unsigned, std::string> table;
  std::string line;
  while (std::getline(script, line)) {
    const std::size_t digits = line.find_first_of("0123456789");
    const std::size_t comma = line.find(',');
    const std::size_t open = line.find('"');
    if (digits == std::string::npos || comma == std::string::npos || open == std::string::npos ||
        !(digits < comma && comma < open) || line.find_first_not_of(" \t") != digits)
      continue;
    const unsigned id = static_cast<unsigned>(std::stoul(line.substr(digits, comma - digits)));
    std::string text;
    for (std::size_t i = open + 1; i < line.size(); ++i) {
      if (line[i] != '"') {
        text += line[i];
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        text += '"';
        ++i;
      } else {
        break;
      }
    }
    table[id] = text;
  }
  if (table.empty()) throw std::runtime_error(std::string("no texts in ") + path);
  return table;
}

const std::map<unsigned, std::string>& stringTable() {
  static const std::map<unsigned, std::string> table = readStringTable(TVSWEEP_STRING_TABLE);
  return table;
}

}  // namespace

bool loadText(unsigned id, std::string& out) {
  out.clear();
  if (id > 0xFFFF) return false;
  auto found = stringTable().find(id);
  if (found == stringTable().end() || found->second.empty()) return false;
  out = found->second.substr(0, LongestText);
  return true;
}

std::string messageProgramName() { return "tvsweep"; }

std::string messageMakerCode() { return "VK"; }

}  // namespace vsk
