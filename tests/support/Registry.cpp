#include "tests/support/Registry.h"

#include "framework/platform/core/Handles.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

vsk::RegistryKey openForWrite(HKEY root, const std::string& subKey) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0,
                                KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr);
  EXPECT_EQ(status, ERROR_SUCCESS) << "cannot open " << subKey;
  return vsk::RegistryKey(status == ERROR_SUCCESS ? key : nullptr);
}

}  // namespace

RegistryValueOverride::RegistryValueOverride(HKEY root, std::string subKey, std::string valueName)
    : rootKey(root), keyPath(std::move(subKey)), nameInKey(std::move(valueName)) {
  vsk::RegistryKey key = openForWrite(rootKey, keyPath);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key.get(), nameInKey.c_str(), nullptr, &type, nullptr, &size) ==
      ERROR_SUCCESS) {
    Saved saved{type, std::vector<unsigned char>(size)};
    if (RegQueryValueExA(key.get(), nameInKey.c_str(), nullptr, &type, saved.bytes.data(), &size) ==
        ERROR_SUCCESS) {
      saved.bytes.resize(size);
      savedValue = std::move(saved);
    }
  }
}

RegistryValueOverride::~RegistryValueOverride() {
  if (savedValue)
    setRaw(savedValue->type, savedValue->bytes);
  else
    remove();
}

void RegistryValueOverride::setString(const std::string& text, DWORD type) const {
  std::vector<unsigned char> bytes(text.begin(), text.end());
  bytes.push_back(0);
  setRaw(type, bytes);
}

void RegistryValueOverride::setWideString(const std::wstring& text) const {
  vsk::RegistryKey key = openForWrite(rootKey, keyPath);
  const std::wstring name(nameInKey.begin(), nameInKey.end());  // value names are ASCII
  LONG status = RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  EXPECT_EQ(status, ERROR_SUCCESS) << "cannot set " << nameInKey;
}

void RegistryValueOverride::setRaw(DWORD type, const std::vector<unsigned char>& bytes) const {
  vsk::RegistryKey key = openForWrite(rootKey, keyPath);
  LONG status = RegSetValueExA(key.get(), nameInKey.c_str(), 0, type, bytes.data(),
                               static_cast<DWORD>(bytes.size()));
  EXPECT_EQ(status, ERROR_SUCCESS) << "cannot set " << nameInKey;
}

void RegistryValueOverride::remove() const {
  vsk::RegistryKey key = openForWrite(rootKey, keyPath);
  RegDeleteValueA(key.get(), nameInKey.c_str());
}

SuiteFolders::SuiteFolders(const std::string& commonProgramsFolder,
                           const std::string& programFilesX86Folder,
                           const std::string& programFilesFolder)
    : commonPrograms(HKEY_LOCAL_MACHINE, ShellFoldersKey, "Common Programs"),
      programFilesX86(HKEY_LOCAL_MACHINE, CurrentVersionKey, "ProgramFilesDir (x86)"),
      programFiles(HKEY_LOCAL_MACHINE, CurrentVersionKey, "ProgramFilesDir") {
  commonPrograms.setString(commonProgramsFolder);
  programFilesX86.setString(programFilesX86Folder);
  programFiles.setString(programFilesFolder);
}

}  // namespace testing_support
