// See FileSystemStandIn.h: the thin file-system wrappers of the native build, over a handful of
// folders in memory.
#include "tests/native/support/FileSystemStandIn.h"

#include "framework/platform/files/FileSystem.h"
#include "framework/platform/files/SystemPaths.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/CaseMapping.h"

#include <algorithm>
#include <cstdint>

namespace native_support {

namespace {

// The system's codes for what the stand-in can answer (winerror.h).
constexpr vsk::SystemError ErrorFileNotFound = 2;
constexpr vsk::SystemError ErrorPathNotFound = 3;
constexpr std::uint32_t FileAttributeDirectory = 0x10;

std::string& currentDirectory() {
  static std::string current = "C:\\work";
  return current;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return vsk::toUpperAscii(x) == vsk::toUpperAscii(y);
         });
}

// The folder as the stand-in spells it, or empty when the name is none of them.
std::string existingFolder(const std::string& name) {
  vsk::SystemResult<std::string> completed = vsk::fullPathName(name);
  std::string full = completed.ok() ? std::move(completed.value) : std::string();
  // "C:\work\" is C:\work; a drive's root keeps its backslash.
  while (full.size() > 3 && (vsk::endsWithCharacter(full, '\\') || full.back() == '/'))
    full.pop_back();
  for (const std::string& folder : standInFolders())
    if (sameIgnoringCase(folder, full)) return folder;
  return std::string();
}

}  // namespace

const std::vector<std::string>& standInFolders() {
  static const std::vector<std::string> folders = {"C:\\", "C:\\work", "C:\\My Work", "D:\\",
                                                   "C:\\work\\\x83\x5C"};
  return folders;
}

const std::string& standInCurrentDirectory() { return currentDirectory(); }

}  // namespace native_support

namespace vsk {

SystemError setCurrentDirectory(const std::string& name) {
  std::string folder = native_support::existingFolder(name);
  if (folder.empty()) return native_support::ErrorPathNotFound;
  native_support::currentDirectory() = std::move(folder);
  return NoSystemError;
}

SystemResult<std::uint32_t> fileAttributes(const std::string& name) {
  if (native_support::existingFolder(name).empty()) return {0, native_support::ErrorFileNotFound};
  return {native_support::FileAttributeDirectory, NoSystemError};
}

bool isExistingFile(const std::string& /*name*/) { return false; }

}  // namespace vsk
