// Changes one registry value for the length of a test and puts back what was there before (the
// value with its type, or its absence).
#pragma once

#include "framework/platform/core/Win.h"

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class RegistryValueOverride {
 public:
  RegistryValueOverride(HKEY root, std::string subKey, std::string valueName);
  RegistryValueOverride(const RegistryValueOverride&) = delete;
  RegistryValueOverride& operator=(const RegistryValueOverride&) = delete;
  ~RegistryValueOverride();

  void setString(const std::string& text, DWORD type = REG_SZ) const;
  // A REG_SZ value written in UTF-16 (RegSetValueExW), for text outside the ANSI code page.
  void setWideString(const std::wstring& text) const;
  // Raw bytes of any type, for values stored without a NUL or of a non-string type.
  void setRaw(DWORD type, const std::vector<unsigned char>& bytes) const;
  void remove() const;

 private:
  struct Saved {
    DWORD type;
    std::vector<unsigned char> bytes;
  };
  HKEY rootKey;
  std::string keyPath;
  std::string nameInKey;
  std::optional<Saved> savedValue;
};

// The HKLM keys and values the clean-up reads.
inline constexpr const char* ShellFoldersKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* CurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

// Points "Common Programs", "ProgramFilesDir (x86)" and "ProgramFilesDir" at folders of a test's
// own while it lives.
class SuiteFolders {
 public:
  SuiteFolders(const std::string& commonPrograms, const std::string& programFilesX86,
               const std::string& programFiles);

  RegistryValueOverride commonPrograms;
  RegistryValueOverride programFilesX86;
  RegistryValueOverride programFiles;
};

}  // namespace testing_support
