// The string operations of FileName: they ask the system nothing (see FileNameSystem.cpp).
#include "framework/files/FileName.h"

//
// Every scan steps by characters of the ANSI code page (AnsiCharacters.h): in a double-byte code
// page the trail byte of a character can be 0x5C, and is never taken for a backslash.
#include "framework/platform/files/PathForms.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/CaseMapping.h"

#include <cstddef>

namespace vsk {

namespace {

constexpr std::string_view Separators = "\\/";

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The start of the last component: just after its last separator, or 0.
std::size_t lastComponentStart(const std::string& name) {
  const std::size_t separator = findLastCharacterOf(name, Separators);
  return separator == std::string::npos ? 0 : separator + 1;
}

// Position of the last dot that belongs to the last component, or npos.
std::size_t extensionDot(const std::string& name) {
  const std::size_t start = lastComponentStart(name);
  const std::size_t dot = findLastCharacterOf(std::string_view(name).substr(start), ".");
  return dot == std::string::npos ? dot : start + dot;
}

// "C:": a drive's colon, never the trail byte of a character that starts the name.
bool hasDriveColon(const std::string& name) { return startsWithDrive(name); }

}  // namespace

int FileName::compareNoCase(const std::string& a, const std::string& b) {
  return compareNoCaseByAnsiMapping(a, b);
}

FileName& FileName::appendName(const std::string& name) {
  if (name.empty()) return *this;
  // One backslash at the joint, and only that one is ever taken away or added: the name's own
  // leading backslash stands in for the folder's last, and a folder without one gets one unless
  // it is empty. A doubled backslash on either side stays as it was given. The folder's last
  // character is read as a character (a trail byte 0x5C is no backslash); the name's first byte
  // always starts a character.
  if (name.front() == '\\') {
    if (endsWithBackslash()) pop_back();
  } else if (!empty() && !endsWithBackslash()) {
    push_back('\\');
  }
  append(name);
  return *this;
}

FileName FileName::root() const {
  if (size() < 2) return FileName();
  if (hasDriveColon(*this)) return FileName(substr(0, 2));
  if (size() > 2 && (*this)[0] == '\\' && (*this)[1] == '\\') {
    const std::size_t next = findCharacter(*this, '\\', 2);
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
  FileName result(substr(lastComponentStart(*this)));
  if (!keepExtension) result.stripExtension();
  return result;
}

FileName& FileName::stripExtension() {
  std::size_t dot = extensionDot(*this);
  if (dot != std::string::npos) resize(dot);
  return *this;
}

bool FileName::endsWithBackslash() const { return endsWithCharacter(*this, '\\'); }

bool FileName::isRooted() const {
  if (size() < 2) return false;
  const char first = (*this)[0];
  return (isSeparator(first) && (*this)[1] == first) || hasDriveColon(*this);
}

}  // namespace vsk
