#include "framework/files/FileName.h"

#include "framework/platform/CharClass.h"
#include "framework/platform/SizedCall.h"
#include "framework/platform/User32.h"
#include "framework/platform/Win.h"

#include <algorithm>
#include <limits>

namespace vsk {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The current directory of drive letter as the process keeps it. Windows keeps the current
// directory of a drive other than the current one only in the environment variable "=D:" (set by
// command shells and the C runtime's chdir, never by SetCurrentDirectoryA itself); making "D:"
// current takes that value, or the root when it is unset. Wine does the same, and keeps the
// variable's text as it is, so the answer may read "d:\X". A value naming a missing folder makes
// the change fail; then there is no reference. The process's current directory is current again
// afterwards.
FileName currentDirectoryOfDrive(char driveLetter, const FileName& current) {
  const char drive[] = {driveLetter, ':', '\0'};
  FileName result;
  if (SetCurrentDirectoryA(drive) == 0) return result;
  result.currentDirectory();
  // If the old directory vanished meanwhile, the drive's stays current: nothing better is left.
  SetCurrentDirectoryA(current.c_str());
  return result;
}

// Position of the last dot that belongs to the last component, or npos.
std::size_t extensionDot(const std::string& name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return dot;
  if (std::any_of(name.begin() + static_cast<std::ptrdiff_t>(dot), name.end(), isSeparator))
    return std::string::npos;
  return dot;
}

}  // namespace

int FileName::compareNoCase(const std::string& a, const std::string& b) {
  std::string upperA = a;
  std::string upperB = b;
  user32::charUpperBuff(upperA);
  user32::charUpperBuff(upperB);
  std::size_t common = std::min(upperA.size(), upperB.size());
  for (std::size_t i = 0; i < common; ++i) {
    auto ca = static_cast<unsigned char>(upperA[i]);
    auto cb = static_cast<unsigned char>(upperB[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (upperA.size() == upperB.size()) return 0;
  return upperA.size() < upperB.size() ? -1 : 1;
}

FileName& FileName::appendName(const std::string& name) {
  if (name.empty()) return *this;
  if (name.front() == '\\') {
    if (endsWithBackslash()) pop_back();
  } else if (!empty() && !endsWithBackslash()) {
    push_back('\\');
  }
  append(name);
  return *this;
}

FileName FileName::fullPathOf() const {
  FileName copy(*this);
  copy.makeFullPath();
  return copy;
}

FileName& FileName::makeFullPath() {
  if (empty()) return currentDirectory();
  // The UTF-16 call forms full paths of any length, so no name needs completing in pieces.
  if (auto full = fullPathName(*this)) assign(*full);
  return *this;
}

FileName& FileName::currentDirectory() {
  assign(currentDirectoryPath().value_or(std::string()));
  return *this;
}

FileName FileName::root() const {
  if (size() < 2) return FileName();
  if ((*this)[1] == ':') return FileName(substr(0, 2));
  if (size() > 2 && (*this)[0] == '\\' && (*this)[1] == '\\') {
    std::size_t next = find('\\', 2);
    if (next != std::string::npos) return FileName(substr(0, next));
  }
  return FileName();
}

FileName FileName::extension() const {
  std::size_t dot = extensionDot(*this);
  if (dot == std::string::npos) return FileName();
  return FileName(substr(dot + 1));
}

FileName FileName::namePart(bool keepExtension) const {
  auto last = std::find_if(rbegin(), rend(), isSeparator);
  FileName result(std::string(last.base(), end()));
  if (!keepExtension) result.stripExtension();
  return result;
}

FileName& FileName::stripExtension() {
  std::size_t dot = extensionDot(*this);
  if (dot != std::string::npos) resize(dot);
  return *this;
}

bool FileName::endsWithBackslash() const { return !empty() && back() == '\\'; }

bool FileName::isRooted() const {
  if (size() < 2) return false;
  char first = (*this)[0];
  char second = (*this)[1];
  return (isSeparator(first) && second == first) || second == ':';
}

bool FileName::isExistingFile() const {
  DWORD attributes = GetFileAttributesA(c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

FileName FileName::displayName(int maxLength, unsigned flags) const {
  bool relative = (flags & DisplayRelative) != 0;
  if (empty()) return FileName(relative ? "<none>" : "");
  bool quoted = (flags & DisplayNoQuotes) == 0 && find(' ') != std::string::npos;
  bool special = (size() >= 2 && (*this)[0] == '\\' && (*this)[1] == '\\') || (*this)[0] == '/';
  bool hasDrive = size() >= 2 && (*this)[1] == ':';
  char driveLetter = hasDrive ? toUpperAscii((*this)[0]) : '\0';

  FileName result;
  if (quoted) result.push_back('"');

  // The directory a name is shown relative to; empty when there is none or it can't be read.
  FileName reference;
  if (relative && !special) reference.currentDirectory();
  bool onCurrentDrive = false;
  if (hasDrive) {
    if (relative && reference.size() >= 2 && reference[1] == ':' &&
        toUpperAscii(reference[0]) == driveLetter) {
      onCurrentDrive = true;
    } else {
      result.push_back(driveLetter);
      result.push_back(':');
      // Without the current directory (none for a special name, or unreadable) it could not be
      // made current again afterwards, so the other drive stays unread.
      if (!reference.empty()) reference = currentDirectoryOfDrive(driveLetter, reference);
    }
  }

  std::string rest = hasDrive ? substr(2) : std::string(*this);

  if (!reference.empty()) {
    if (reference.size() >= 2 && reference[1] == ':') reference.erase(0, 2);
    if (rest.size() >= reference.size() &&
        compareNoCase(rest.substr(0, reference.size()), reference) == 0) {
      if (rest.size() == reference.size()) {
        result.push_back('.');
        rest.clear();
      } else if (rest[reference.size()] == '\\') {
        rest.erase(0, reference.size() + 1);
      } else if (reference == "\\" && onCurrentDrive) {
        rest.erase(0, 1);
      }
    }
  }

  // Leading components give way to the marker until the rest fits; the last one is never cut.
  long long limit = maxLength == 0 ? std::numeric_limits<int>::max() : maxLength;
  bool marked = false;
  while (static_cast<long long>(rest.size()) > limit) {
    std::size_t next = rest.find('\\', 1);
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
