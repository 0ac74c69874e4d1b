// The system paths of the native build, against the stand-in's current directory
// (FileSystemStandIn.h).
//
// This is not Windows' algorithm, only enough of it for a name to have a full form:
// - a drive, a colon and a separator ("C:\x", "c:/x"), or two leading separators ("\\server"):
//   full already, as written;
// - one leading separator ("\x"): below the current drive's root;
// - a drive and a colon ("D:x"): below the current directory when that is on the drive, else below
//   the drive's root;
// - anything else: below the current directory.
// Nothing is normalised: ".", "..", doubled separators and slashes stay as written, and no
// character is refused. The empty name and a full form longer than the longest path (32767
// characters) fail, as the real call does for them. initialSize sizes only the real
// call's first buffer.
#include "framework/platform/files/SystemPaths.h"

#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/CaseMapping.h"
#include "framework/platform/text/LeadBytes.h"
#include "tests/native/support/FileSystemStandIn.h"

namespace vsk {

namespace {

constexpr std::size_t LongestPath = vsk::LongestPathUnits;
// The system's codes for the real call's failures (winerror.h).
constexpr vsk::SystemError ErrorInvalidName = 123;
constexpr vsk::SystemError ErrorFilenameExcedRange = 206;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool hasDrive(const std::string& name) {
  return name.size() >= 2 && name[1] == ':' && !vsk::isLeadByte(name[0]);
}

// Joins name to folder with one backslash; "C:" alone names the folder itself. A folder that ends
// in a trail byte 0x5C gets its separator like any other.
std::string below(const std::string& folder, const std::string& name) {
  if (name.empty()) return folder;
  return vsk::endsWithCharacter(folder, '\\') ? folder + name : folder + "\\" + name;
}

}  // namespace

SystemResult<std::string> fullPathName(const std::string& name, std::size_t /*initialSize*/) {
  if (name.empty()) return {std::string(), ErrorInvalidName};
  const std::string& current = native_support::standInCurrentDirectory();
  std::string full;
  if ((hasDrive(name) && name.size() > 2 && isSeparator(name[2])) ||
      (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1]))) {
    full = name;
  } else if (isSeparator(name[0])) {
    full = current.substr(0, 2) + name;
  } else if (hasDrive(name)) {
    const bool onCurrentDrive = toUpperAscii(name[0]) == toUpperAscii(current[0]);
    full = below(onCurrentDrive ? current : std::string{name[0], ':', '\\'}, name.substr(2));
  } else {
    full = below(current, name);
  }
  if (full.size() > LongestPath) return {std::string(), ErrorFilenameExcedRange};
  return {std::move(full), NoSystemError};
}

SystemResult<std::string> currentDirectoryPath(std::size_t /*initialSize*/) {
  return {native_support::standInCurrentDirectory(), NoSystemError};
}

}  // namespace vsk
