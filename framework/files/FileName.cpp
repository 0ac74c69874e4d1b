// The string operations of FileName: they ask the system nothing (see FileNameSystem.cpp).
#include "framework/files/FileName.h"

//
// Every scan steps by characters of the ANSI code page (AnsiCharacters.h): in a double-byte code
// page the trail byte of a character can be 0x5C, and is never taken for a backslash.
#include "framework/platform/files/PathForms.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/CaseMapping.h"

#include <algorithm>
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
  if (empty()) {
    assign(name);
    return *this;
  }
  // Exactly one backslash at the joint, however many either side brings: "C:\a" + "\\x" is
  // "C:\a\x", not the doubled separator (after which a relative form would name "C:\x"). A
  // backslash is a character of its own, so the leading run of the name is found bytewise.
  while (endsWithBackslash()) pop_back();
  push_back('\\');
  const std::size_t skipped = name.find_first_not_of('\\');
  if (skipped != std::string::npos) append(name, skipped);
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
