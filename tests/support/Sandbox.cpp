#include "tests/support/Sandbox.h"

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/text/AnsiCharacters.h"
#include "framework/platform/text/AnsiText.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

namespace testing_support {

namespace {

// Walked in UTF-16, so that names outside the ANSI code page are listed and removed as what
// they are, not as look-alikes.
void walk(const std::wstring& folder, const std::wstring& prefix, std::vector<std::wstring>& out) {
  WIN32_FIND_DATAW data;
  HANDLE raw = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (raw == INVALID_HANDLE_VALUE) return;
  struct FindTraits {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle h) noexcept { FindClose(h); }
  };
  vsk::UniqueHandle<FindTraits> find(raw);
  do {
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      out.push_back(prefix + name + L"\\");
      walk(folder + L"\\" + name, prefix + name + L"\\", out);
    } else {
      out.push_back(prefix + name);
    }
  } while (FindNextFileW(find.get(), &data));
}

}  // namespace

std::wstring longForm(const std::string& path) {
  if (path.rfind("\\\\", 0) == 0) return L"\\\\?\\UNC\\" + widened(path.substr(2));
  return L"\\\\?\\" + widened(path);
}

// By characters of the code page, so that the trail byte 0x5C of a two-byte character ("ソ" in
// code page 932) is not taken for a separator.
void makeFolders(const std::string& path) {
  for (std::size_t i = 3; i < path.size(); i = vsk::nextCharacter(path, i))
    if (path[i] == '\\') CreateDirectoryW(longForm(path.substr(0, i)).c_str(), nullptr);
  CreateDirectoryW(longForm(path).c_str(), nullptr);
}

void removeTree(const std::string& path) {
  const std::wstring root = longForm(path);
  std::vector<std::wstring> entries;
  walk(root, L"", entries);
  // Deepest first, so that each folder is empty when its turn comes.
  std::sort(entries.begin(), entries.end(), std::greater<>());
  for (const std::wstring& entry : entries) {
    std::wstring full = root + L"\\" + entry;
    if (!entry.empty() && entry.back() == L'\\') {
      full.pop_back();
      RemoveDirectoryW(full.c_str());
    } else {
      SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(full.c_str());
    }
  }
  RemoveDirectoryW(root.c_str());
}

void makeFileAt(const std::string& path, const std::string& content) {
  const std::size_t slash = vsk::findLastCharacterOf(path, "\\");
  if (slash != std::string::npos) makeFolders(path.substr(0, slash));
  vsk::FileHandle file(CreateFileW(longForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file.valid()) << "cannot make " << path;
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written,
                        nullptr) &&
              written == content.size())
      << "cannot write " << path;
}

bool pathExists(const std::string& path) {
  return GetFileAttributesW(longForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string contentOf(const std::string& path) {
  // Sharing as the C runtime's streams do: a log that its writer still holds open can be read.
  vsk::FileHandle file(CreateFileW(longForm(path).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string content;
  if (!file.valid()) return content;
  char block[4096];
  DWORD got = 0;
  while (ReadFile(file.get(), block, sizeof block, &got, nullptr) && got > 0)
    content.append(block, got);
  return content;
}

Sandbox::Sandbox(std::string root) : rootFolder(std::move(root)) {
  removeTree(rootFolder);
  makeFolders(rootFolder);
}

Sandbox::~Sandbox() { removeTree(rootFolder); }

std::string Sandbox::path(const std::string& relative) const {
  return relative.empty() ? rootFolder : rootFolder + "\\" + relative;
}

void Sandbox::makeFolder(const std::string& relative) const { makeFolders(path(relative)); }

void Sandbox::makeFile(const std::string& relative, const std::string& content) const {
  makeFileAt(path(relative), content);
}

bool Sandbox::exists(const std::string& relative) const { return pathExists(path(relative)); }

std::vector<std::string> Sandbox::list() const {
  std::vector<std::wstring> wideEntries;
  walk(longForm(rootFolder), L"", wideEntries);
  std::vector<std::string> entries;
  for (const std::wstring& entry : wideEntries) entries.push_back(vsk::ansiMarkingInexact(entry));
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace testing_support
