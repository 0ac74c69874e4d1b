// Where the real program's one line goes: to standard output, nothing to standard error, so that
// an installer that keeps only standard output (NSIS's nsExec::ExecToStack) gets it. The two
// streams go to two files here; the tests' usual child capture joins them.

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "tests/support/Child.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::Sandbox;

constexpr const char* SandboxRoot = "C:\\tvsweep-tests\\streams";

struct StreamsResult {
  bool finished = false;
  DWORD exitCode = 0;
  std::string output;
  std::string errorOutput;
};

vsk::FileHandle inheritableFile(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return vsk::FileHandle(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Runs the command line with standard output and standard error in files of their own.
StreamsResult runWithSeparateStreams(const std::string& commandLine, const Sandbox& sandbox) {
  StreamsResult result;
  const std::string outputPath = sandbox.path("stdout.txt");
  const std::string errorPath = sandbox.path("stderr.txt");
  {
    vsk::FileHandle output = inheritableFile(outputPath);
    vsk::FileHandle error = inheritableFile(errorPath);
    if (!output.valid() || !error.valid()) return result;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.get();
    startup.hStdError = error.get();
    std::vector<char> text(commandLine.begin(), commandLine.end());
    text.push_back('\0');
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, text.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        sandbox.root().c_str(), &startup, &info))
      return result;
    vsk::KernelHandle process(info.hProcess);
    vsk::KernelHandle thread(info.hThread);
    if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) {
      TerminateProcess(process.get(), 1);
      WaitForSingleObject(process.get(), 5000);
      return result;
    }
    result.finished = true;
    GetExitCodeProcess(process.get(), &result.exitCode);
  }
  result.output = testing_support::contentOf(outputPath);
  result.errorOutput = testing_support::contentOf(errorPath);
  return result;
}

TEST(OutputStreamsTest, TheOneLineGoesToStandardOutputAndNothingToStandardError) {
  REQUIRE_DISPOSABLE_MACHINE();
  Sandbox sandbox(SandboxRoot);
  testing_support::SuiteFolders folders(sandbox.path("Programs"), sandbox.path("PF86"),
                                        sandbox.path("PF"));
  const std::string program = testing_support::quoted(testing_support::binaryPath("tvsweep.exe"));
  const std::string frameProbe =
      testing_support::quoted(testing_support::binaryPath("frame_probe.exe"));
  struct Row {
    std::string commandLine;
    DWORD exitCode;
    const char* output;
  };
  const Row rows[] = {
      {program + " /dx", 1, "tvsweep, /dx: error VK2023 - bad specification: x.\r\n"},
      {program + " junk", 1,
       "tvsweep, junk: error VK2001 - Undocumented/internal (2001, junk).\r\n"},
      {program + " /d:missing.txt", 1, ""},
      {program + " /x", 0, ""},
      // An unexpected failure, handled by the frame's last handler.
      {frameProbe + " std", 3, "tvsweep: probe failure\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.commandLine);
    StreamsResult result = runWithSeparateStreams(row.commandLine, sandbox);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.output, row.output);
    EXPECT_EQ(result.errorOutput, "");
  }
}

}  // namespace
