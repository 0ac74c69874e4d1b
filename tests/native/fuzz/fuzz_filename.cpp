// The file-name operations over any names: each gives a result or the framework's exception (none
// raises one today), never anything else, and the results keep their promises: comparing ignores
// the case of A to Z and is antisymmetric, a join has one backslash at the joint, the root,
// extension and name part are the pieces of the name they say, the folder and the last component
// join back to the name, and the display form keeps the last component, leaves the current
// directory as it was, and in its relative form completes back to the name (under the in-memory
// stand-in, see tests/native/support/FileSystemStandIn.h). The stand-in's code page is 932, where
// the trail byte of a character can be 0x5C: the pieces are cut on characters, never inside one.
// Comparing and the root are also held against small models of their own (Model932.h), and a
// name below the current directory shows as the shorter rest.
#include "framework/files/FileName.h"
#include "framework/platform/files/FileSystem.h"
#include "framework/platform/files/SystemPaths.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/CaseMapping.h"
#include "tests/native/fuzz/FuzzCheck.h"
#include "tests/native/fuzz/Model932.h"
#include "tests/native/support/FileSystemStandIn.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using vsk::FileName;

int sign(int value) { return (value > 0) - (value < 0); }

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool holdsSeparator(const std::string& text) {
  for (const std::string& character : fuzz::characters932(text))
    if (character == "\\" || character == "/") return true;
  return false;
}

// Bytes compared unsigned after A to Z and a to z are folded on single-byte characters.
int compareByModel(const std::string& a, const std::string& b) {
  const std::string upperA = fuzz::upperAscii932(a);
  const std::string upperB = fuzz::upperAscii932(b);
  const std::size_t common = std::min(upperA.size(), upperB.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(upperA[i]);
    const auto y = static_cast<unsigned char>(upperB[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return upperA.size() == upperB.size() ? 0 : upperA.size() < upperB.size() ? -1 : 1;
}

// "C:" of a drive (never a lead byte and its trail byte), or "\\server" of a network name (up to
// the backslash that follows the server), else nothing.
std::string rootByModel(const std::string& name) {
  const std::vector<std::string> chars = fuzz::characters932(name);
  if (chars.size() >= 2 && chars[0].size() == 1 && chars[1] == ":") return name.substr(0, 2);
  if (chars.size() > 2 && chars[0] == "\\" && chars[1] == "\\") {
    std::size_t at = 2;
    for (std::size_t i = 2; i < chars.size(); at += chars[i++].size())
      if (chars[i] == "\\") return name.substr(0, at);
  }
  return std::string();
}

void checkStringOperations(const FileName& a, const FileName& b) {
  fuzz::require(sign(FileName::compareNoCase(a, b)) == compareByModel(a, b),
                "comparing is the byte model's with A to Z folded");
  fuzz::require(FileName::compareNoCase(a, a) == 0, "a name equals itself");
  fuzz::require(sign(FileName::compareNoCase(a, b)) == -sign(FileName::compareNoCase(b, a)),
                "comparing is antisymmetric");
  // Single-byte letters only: a trail byte that is a letter belongs to another character.
  std::string lower = a;
  for (std::size_t at = 0; at < lower.size(); at = vsk::nextCharacter(lower, at))
    if (vsk::characterLength(lower, at) == 1) lower[at] = vsk::toLowerAscii(lower[at]);
  fuzz::require(FileName::compareNoCase(a, lower) == 0, "the case of A to Z is ignored");

  // One backslash at the joint: a name that starts with one takes the place of the folder's
  // last, any other gets one after a folder that does not end with one; an empty name adds
  // nothing, an empty folder no backslash. Only the one backslash at the joint goes or comes.
  FileName joined = a;
  joined.appendName(b);
  const bool folderEnds = vsk::endsWithCharacter(a, '\\');
  const std::string expected = b.empty() ? std::string(a)
                               : b[0] == '\\'
                                   ? (folderEnds ? a.substr(0, a.size() - 1) : std::string(a)) + b
                               : a.empty() || folderEnds ? a + b
                                                         : a + "\\" + b;
  fuzz::require(joined == expected, "a join has one backslash at the joint");

  const FileName root = a.root();
  fuzz::require(root == rootByModel(a), "the root is the model's");
  fuzz::require(startsWith(a, root), "the root starts the name");
  fuzz::require(root.empty() || a.isRooted(), "a name with a root is rooted");

  // The extension is what follows the last dot of the last component, which the name part is.
  const FileName withExtension = a.namePart(true);
  const FileName bare = a.namePart(false);
  fuzz::require(endsWith(a, withExtension), "the name part is a suffix of the name");
  const std::string folderPart = a.substr(0, a.size() - withExtension.size());
  fuzz::require(vsk::isCharacterStart(a, folderPart.size()), "the name part starts on a character");
  fuzz::require(folderPart.empty() || vsk::endsWithCharacter(folderPart, '\\') ||
                    vsk::endsWithCharacter(folderPart, '/'),
                "the folder and the name part meet at a separator");
  fuzz::require(!holdsSeparator(withExtension), "the name part holds no separator");
  const std::size_t dot = vsk::findLastCharacterOf(withExtension, ".");
  const FileName extension = a.extension();
  fuzz::require(extension == (dot == std::string::npos ? "" : withExtension.substr(dot + 1)),
                "the extension follows the last dot of the last component");
  fuzz::require(bare == withExtension.substr(0, dot),
                "the bare name part is the name part without its extension");
  FileName stripped = a;
  stripped.stripExtension();
  fuzz::require(dot == std::string::npos ? stripped == a : a == stripped + "." + extension,
                "stripping takes off the dot and the extension alone");
}

// Shown relative to the current directory and without the marker, a name completes to what the
// name itself completes to, or is shown in full.
void checkRelativeFormCompletesBack(const FileName& name) {
  if (name.empty()) return;
  const FileName shown = name.displayName(0, vsk::DisplayRelative | vsk::DisplayNoQuotes);
  if (shown == name.displayName(0, vsk::DisplayNoQuotes)) return;
  const auto fromShown = vsk::fullPathName(shown);
  const auto fromName = vsk::fullPathName(name);
  fuzz::require(fromShown.ok() && fromName.ok() &&
                    FileName::compareNoCase(fromShown.value, fromName.value) == 0,
                "a relative form completes back to the name");
}

// A simple name below the current directory (its letters and digits, in any case of the folder)
// shows relative as the name alone.
void checkRelativeFormIsTheRest(const std::string& text) {
  std::string rest;
  for (const char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) rest += c;
  if (rest.empty()) return;
  std::string folder = native_support::standInCurrentDirectory();
  for (std::size_t at = 0; at < folder.size(); at = vsk::nextCharacter(folder, at))
    if (vsk::characterLength(folder, at) == 1) folder[at] = vsk::toLowerAscii(folder[at]);
  const FileName name = vsk::endsWithCharacter(folder, '\\') ? folder + rest : folder + "\\" + rest;
  fuzz::require(name.displayName(0, vsk::DisplayRelative | vsk::DisplayNoQuotes) == rest,
                "a name below the current directory shows as the rest");
}

void checkDisplayName(const FileName& name, int maxLength, unsigned flags) {
  const std::string before = native_support::standInCurrentDirectory();
  const FileName shown = name.displayName(maxLength, flags);
  fuzz::require(native_support::standInCurrentDirectory() == before,
                "the current directory is the same afterwards");
  // An empty name has texts of its own. A non-empty one may still show as nothing ("C:" on the
  // current drive leaves no rest, and no dot stands for it), so the checks are of the quotes and
  // the last component.
  if (name.empty()) return;
  const bool quoted = (flags & vsk::DisplayNoQuotes) == 0 && name.find(' ') != std::string::npos;
  if (quoted)
    fuzz::require(shown.size() >= 2 && shown.front() == '"' && shown.back() == '"',
                  "a name with a blank shows in quotes");
  if ((flags & vsk::DisplayRelative) != 0) return;
  // Without a reference only leading components give way: the last one shows whole.
  const std::string last = name.namePart(true);
  const std::string body = quoted ? shown.substr(1, shown.size() - 2) : std::string(shown);
  fuzz::require(body.size() >= last.size() &&
                    FileName::compareNoCase(body.substr(body.size() - last.size()), last) == 0,
                "the last component shows whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The choices come from the input's last six bytes; the front is two names, one a line.
  const auto& folders = native_support::standInFolders();
  const std::string& current =
      folders[input.ConsumeIntegralInRange<std::size_t>(0, folders.size() - 1)];
  const unsigned flags = input.ConsumeIntegralInRange<unsigned>(0, 3);
  const int maxLength = input.ConsumeIntegral<int>();
  const std::string text = input.ConsumeRemainingBytesAsString();
  const std::size_t newline = text.find('\n');
  const FileName a = text.substr(0, newline);
  const FileName b = newline == std::string::npos ? std::string() : text.substr(newline + 1);

  fuzz::require(vsk::setCurrentDirectory(current) == vsk::NoSystemError,
                "each folder of the stand-in can be made current");
  fuzz::resultOrFrameworkException([&] {
    checkStringOperations(a, b);
    checkDisplayName(a, maxLength, flags);
    checkDisplayName(b, maxLength, flags ^ vsk::DisplayRelative);
    checkRelativeFormCompletesBack(a);
    checkRelativeFormIsTheRest(b);
  });
  return 0;
}
