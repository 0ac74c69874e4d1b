#include "tests/support/Sandbox.h"

#include "framework/platform/Handles.h"
#include "framework/platform/Win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace testing_support {

namespace {

void walk(const std::string& folder, const std::string& prefix, std::vector<std::string>& out) {
  WIN32_FIND_DATAA data;
  HANDLE raw = FindFirstFileA((folder + "\\*").c_str(), &data);
  if (raw == INVALID_HANDLE_VALUE) return;
  struct FindTraits {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle h) noexcept { FindClose(h); }
  };
  vsk::UniqueHandle<FindTraits> find(raw);
  do {
    std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      out.push_back(prefix + name + "\\");
      walk(folder + "\\" + name, prefix + name + "\\", out);
    } else {
      out.push_back(prefix + name);
    }
  } while (FindNextFileA(find.get(), &data));
}

}  // namespace

void makeFolders(const std::string& path) {
  for (std::size_t i = 3; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\') CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
  }
}

void removeTree(const std::string& path) {
  std::vector<std::string> entries;
  walk(path, "", entries);
  // Deepest first, so that each folder is empty when its turn comes.
  std::sort(entries.begin(), entries.end(), std::greater<>());
  for (const std::string& entry : entries) {
    std::string full = path + "\\" + entry;
    if (!entry.empty() && entry.back() == '\\') {
      full.pop_back();
      RemoveDirectoryA(full.c_str());
    } else {
      SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(full.c_str());
    }
  }
  RemoveDirectoryA(path.c_str());
}

bool pathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Sandbox::Sandbox(std::string root) : root_(std::move(root)) {
  removeTree(root_);
  makeFolders(root_);
}

Sandbox::~Sandbox() { removeTree(root_); }

std::string Sandbox::path(const std::string& relative) const {
  return relative.empty() ? root_ : root_ + "\\" + relative;
}

void Sandbox::makeFolder(const std::string& relative) const { makeFolders(path(relative)); }

void Sandbox::makeFile(const std::string& relative, const std::string& content) const {
  std::string full = path(relative);
  std::size_t slash = full.rfind('\\');
  if (slash != std::string::npos) makeFolders(full.substr(0, slash));
  vsk::FileHandle file(CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file.valid()) << "cannot make " << full;
  DWORD written = 0;
  ASSERT_TRUE(
      WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
}

bool Sandbox::exists(const std::string& relative) const { return pathExists(path(relative)); }

std::vector<std::string> Sandbox::list() const {
  std::vector<std::string> entries;
  walk(root_, "", entries);
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace testing_support
