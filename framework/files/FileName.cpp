// The string operations of FileName: they ask the system nothing (see FileNameSystem.cpp).
#include "framework/files/FileName.h"

#include "framework/platform/CaseMapping.h"

#include <algorithm>
#include <cstddef>

namespace vsk {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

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

}  // namespace vsk
