#include "tests/e2e/installer/InstallerChecks.h"

#include "tests/support/Child.h"
#include "tests/support/StandIn.h"
#include "tests/support/Wine.h"

#include <sstream>
#include <vector>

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

bool waitUntilLogHolds(const std::string& path, const std::string& text, DWORD timeoutMs) {
  for (DWORD waited = 0;; waited += 50) {
    if (pathExists(path)) {
      const auto lines = linesOf(path);
      if (findLine(lines, text) < lines.size()) return true;
    }
    if (waited >= timeoutMs) return false;
    Sleep(50);
  }
}

std::string fileVersion(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return {};
  void* fixed = nullptr;
  UINT fixedSize = 0;
  if (!VerQueryValueA(block.data(), "\\", &fixed, &fixedSize) ||
      fixedSize < sizeof(VS_FIXEDFILEINFO))
    return {};
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionLS));
}

testing::AssertionResult stopsTheControlCenter(const Sandbox& sandbox, const std::string& name,
                                               const std::string& commandLine, DWORD timeoutMs) {
  Child controlCenter;
  if (!startStandIn(controlCenter, binaryPath("TarviskCC.exe"), "quit", 2,
                    sandbox.path(name + "-cc.log"), sandbox.path(name + "-cc.ready")))
    return testing::AssertionFailure() << "the stand-in control center did not start";
  ChildResult run = runChild(commandLine, {"", "", timeoutMs});
  if (!run.started) return testing::AssertionFailure() << "did not start: " << commandLine;
  if (run.timedOut) return testing::AssertionFailure() << "still runs: " << commandLine;
  if (run.exitCode != 0)
    return testing::AssertionFailure() << "exit code " << run.exitCode << ": " << commandLine;
  if (!controlCenter.wait(5000))
    return testing::AssertionFailure() << "the control center still runs after " << commandLine;
  if (controlCenter.exitCode() != StandInQuitCode)
    return testing::AssertionFailure() << "the control center ended with "
                                       << controlCenter.exitCode() << ", not on the quit request";
  return testing::AssertionSuccess();
}

}  // namespace testing_support
