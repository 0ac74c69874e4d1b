#include "framework/files/FileName.h"

#include "framework/platform/CharClass.h"
#include "framework/platform/SizedCall.h"
#include "framework/platform/User32.h"
#include "framework/platform/Win.h"

#include <algorithm>
#include <limits>
#include <optional>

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

// True if the system's completion leaves text unchanged when it follows a folder: components
// joined by single backslashes, none of them "." or "..", none ending in a dot or a blank (which
// the system would strip), no slash.
bool isPlainTail(const std::string& text) {
  std::size_t begin = 0;
  for (;;) {
    std::size_t end = text.find('\\', begin);
    std::string component = text.substr(begin, end == std::string::npos ? end : end - begin);
    if (component.empty() || component == "." || component == ".." || component.back() == '.' ||
        component.back() == ' ' || component.find('/') != std::string::npos)
      return false;
    if (end == std::string::npos) return true;
    begin = end + 1;
  }
}

// The ANSI GetFullPathNameA forms no full path longer than 259 characters (under Wine it then fails
// with ERROR_FILENAME_EXCED_RANGE, even for a short relative name in a deep current directory).
// Such a name is completed in two pieces: a leading part up to a backslash, by the system, with the
// backslash so that "C:" stays the root and not the drive's current directory; and the rest, which
// must be plain, joined as it is. No value when no such split works; the caller keeps the name.
std::optional<std::string> completeInPieces(const std::string& name) {
  // Longest head first; a shorter head only helps when the longer one's full path was too long.
  for (std::size_t split = name.rfind('\\'); split != std::string::npos && split > 0;
       split = name.rfind('\\', split - 1)) {
    std::string tail = name.substr(split + 1);
    if (!isPlainTail(tail)) return std::nullopt;
    if (auto head = fullPathName(name.substr(0, split + 1))) {
      FileName full(*head);
      return full.appendName(tail);
    }
  }
  return std::nullopt;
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
  if (auto full = fullPathName(*this))
    assign(*full);
  else if (auto pieced = completeInPieces(*this))
    assign(*pieced);
  return *this;
}

FileName& FileName::currentDirectory() {
  auto directory =
      callForText([](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
  assign(directory.value_or(std::string()));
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
