#include "tests/e2e/installer/InstallerChecks.h"

#include <sstream>

namespace testing_support {

std::vector<std::string> filesBelow(const Sandbox& sandbox, const std::string& folder) {
  std::vector<std::string> files;
  const std::string prefix = folder + "\\";
  for (const std::string& entry : sandbox.list()) {
    if (entry.rfind(prefix, 0) == 0 && entry.back() != '\\') files.push_back(entry);
  }
  return files;
}

std::vector<std::string> linesOf(const std::string& path) {
  std::string text = contentOf(path);
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::size_t findLine(const std::vector<std::string>& lines, const std::string& text,
                     std::size_t from) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return i;
  }
  return lines.size();
}

bool waitUntilGone(const std::string& path, DWORD timeoutMs) {
  for (DWORD waited = 0; pathExists(path); waited += 50) {
    if (waited >= timeoutMs) return false;
    Sleep(50);
  }
  return true;
}

}  // namespace testing_support
