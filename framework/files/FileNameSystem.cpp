// The operations of FileName that ask the system: full paths, the current directory, whether a
// file exists, and the display form relative to the current directory.
#include "framework/files/FileName.h"

#include "framework/platform/files/FileSystem.h"
#include "framework/platform/files/PathForms.h"
#include "framework/platform/files/SystemPaths.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/CaseMapping.h"

#include <limits>
#include <utility>

namespace vsk {

namespace {

// The current directory of drive letter as the process keeps it. Windows keeps the current
// directory of a drive other than the current one only in the environment variable "=D:" (set by
// command shells and the C runtime's chdir, never by SetCurrentDirectory itself); making "D:"
// current takes that value, or the root when it is unset. Wine does the same, and keeps the
// variable's text as it is, so the answer may read "d:\X". A value naming a missing folder makes
// the change fail; then there is no reference. The process's current directory is current again
// afterwards.
FileName currentDirectoryOfDrive(char driveLetter, const FileName& current) {
  const char drive[] = {driveLetter, ':', '\0'};
  FileName result;
  if (setCurrentDirectory(drive) != NoSystemError) return result;
  result.currentDirectory();
  // If the old directory vanished meanwhile, the drive's stays current: nothing better is left.
  setCurrentDirectory(current);
  return result;
}

}  // namespace

FileName FileName::fullPathOf() const {
  FileName copy(*this);
  copy.makeFullPath();
  return copy;
}

FileName& FileName::makeFullPath() {
  if (empty()) return currentDirectory();
  // Whole however long: GetFullPathNameW forms full paths up to the longest the system has.
  SystemResult<std::string> full = fullPathName(*this);
  if (full.ok()) assign(std::move(full.value));
  return *this;
}

FileName& FileName::currentDirectory() {
  SystemResult<std::string> current = currentDirectoryPath();
  assign(current.ok() ? std::move(current.value) : std::string());
  return *this;
}

bool FileName::isExistingFile() const { return vsk::isExistingFile(*this); }

namespace {

// Whether shown, completed against the current directory (and the current directory of its
// drive) as every name is, names the file of name: a relative form must never name another one.
bool completesTo(const std::string& shown, const std::string& name) {
  const SystemResult<std::string> fromShown = fullPathName(shown);
  const SystemResult<std::string> fromName = fullPathName(name);
  return fromShown.ok() && fromName.ok() &&
         FileName::compareNoCase(fromShown.value, fromName.value) == 0;
}

}  // namespace

FileName FileName::displayName(int maxLength, unsigned flags) const {
  bool relative = (flags & DisplayRelative) != 0;
  if (empty()) return FileName(relative ? "<none>" : "");
  bool quoted = (flags & DisplayNoQuotes) == 0 && find(' ') != std::string::npos;
  bool special = (size() >= 2 && (*this)[0] == '\\' && (*this)[1] == '\\') || (*this)[0] == '/';
  bool hasDrive = startsWithDrive(*this);
  char driveLetter = hasDrive ? toUpperAscii((*this)[0]) : '\0';

  // The reference the name is shown relative to; empty when there is none or it can't be read.
  FileName reference;
  if (relative && !special) reference.currentDirectory();
  bool onCurrentDrive = false;
  // The drive as shown ("D:"), empty on the current drive or without a drive.
  std::string drive;
  if (hasDrive) {
    if (relative && startsWithDrive(reference) && toUpperAscii(reference[0]) == driveLetter) {
      onCurrentDrive = true;
    } else {
      drive = {driveLetter, ':'};
      // Without the current directory (none for a special name, or unreadable) it could not be
      // made current again afterwards, so the other drive stays unread.
      if (!reference.empty()) reference = currentDirectoryOfDrive(driveLetter, reference);
    }
  }

  const std::string whole = hasDrive ? substr(2) : std::string(*this);
  std::string rest = whole;

  if (!reference.empty()) {
    if (startsWithDrive(reference)) reference.erase(0, 2);
    if (rest.size() >= reference.size() &&
        compareNoCase(rest.substr(0, reference.size()), reference) == 0) {
      if (rest.size() == reference.size()) {
        rest.assign(1, '.');
      } else if (isCharacterStart(rest, reference.size()) && rest[reference.size()] == '\\') {
        rest.erase(0, reference.size() + 1);
      } else if (reference == "\\" && onCurrentDrive) {
        rest.erase(0, 1);
      }
    }
  }

  // A shorter form is shown only when it comes back whole: "C:\work\\x" in C:\work would
  // otherwise show as "\x", which is C:\x, and "C:" or "C:\work\" as nothing.
  if (relative && (onCurrentDrive || rest != whole) && !completesTo(drive + rest, *this)) {
    drive = hasDrive ? std::string{driveLetter, ':'} : std::string();
    rest = whole;
  }

  FileName result;
  if (quoted) result.push_back('"');
  result.append(drive);

  // Leading components give way to the marker until the rest fits; the last one is never cut.
  long long limit = maxLength == 0 ? std::numeric_limits<int>::max() : maxLength;
  bool marked = false;
  while (static_cast<long long>(rest.size()) > limit) {
    const std::size_t next =
        rest.empty() ? std::string::npos : findCharacter(rest, '\\', nextCharacter(rest, 0));
    if (next == std::string::npos) break;
    if (!marked) result.append("\\...");
    marked = true;
    rest.erase(0, next);
  }

  result.append(rest);
  if (quoted) result.push_back('"');
  return result;
}

}  // namespace vsk
