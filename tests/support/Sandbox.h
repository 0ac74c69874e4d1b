// A folder tree that a test builds and inspects, removed with everything in it at the end. Paths
// are absolute and may be longer than MAX_PATH.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class Sandbox {
 public:
  // Makes root (and its parents) afresh; anything left there by an earlier run goes first.
  explicit Sandbox(std::string root);
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  ~Sandbox();

  const std::string& root() const { return rootFolder; }
  std::string path(const std::string& relative) const;

  void makeFolder(const std::string& relative) const;
  // Makes the file and every folder above it.
  void makeFile(const std::string& relative, const std::string& content = "x") const;

  bool exists(const std::string& relative) const;
  // Every file and folder below root, relative, sorted; folders end in a backslash, and a
  // character without an exact ANSI form shows as '?'.
  std::vector<std::string> list() const;

 private:
  std::string rootFolder;
};

// Helpers on absolute paths.
// The extended-length form of an absolute path ("\\?\C:\..."), so that the helpers lay, inspect
// and remove trees deeper than MAX_PATH; formed here rather than by the program's own wrappers,
// which the tests check.
std::wstring longForm(const std::string& path);
void makeFolders(const std::string& path);
void removeTree(const std::string& path);
// Makes the file, with the folders above it, holding content.
void makeFileAt(const std::string& path, const std::string& content);
bool pathExists(const std::string& path);
// The bytes of a file; empty when it cannot be read.
std::string contentOf(const std::string& path);

}  // namespace testing_support
