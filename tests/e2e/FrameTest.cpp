// The application frame seen from outside: frame_probe.exe, a window-subsystem program on the
// frame whose run fails in the way its argument names, started as a second process with an exact
// command line.

#include "framework/platform/core/Win.h"
#include "framework/platform/text/AnsiText.h"
#include "tests/support/Child.h"
#include "tests/support/PlantedDll.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

using testing_support::ChildOptions;
using testing_support::ChildResult;
using testing_support::runChild;
using testing_support::Sandbox;

constexpr const char* SandboxRoot = "C:\\tvsweep-tests\\frame";

std::string probe() { return testing_support::binaryPath("frame_probe.exe"); }

void copyProbe(const std::string& to) {
  testing_support::makeFolders(to.substr(0, to.rfind('\\')));
  ASSERT_TRUE(CopyFileA(probe().c_str(), to.c_str(), FALSE)) << to << ": " << GetLastError();
}

TEST(FrameTest, ProgramPathGetsExeUnlessItsExtensionIsExe) {
  Sandbox sandbox(SandboxRoot);
  struct Row {
    const char* copy;
    const char* programPath;
  };
  // Each copy in a folder of its own, so that no other copy can be started in its place.
  const Row rows[] = {
      {"upper\\probe.EXE", "upper\\probe.EXE"},
      {"other\\probe.bin", "other\\probe.bin.exe"},
      {"none.exe\\probe", "none.exe\\probe.exe"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.copy);
    std::string copy = sandbox.path(row.copy);
    copyProbe(copy);
    ChildOptions options;
    options.applicationName = copy;  // CreateProcessA then assumes no extension
    ChildResult result = runChild(testing_support::quoted(copy) + " path", options);
    ASSERT_TRUE(result.started) << GetLastError();
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, sandbox.path(row.programPath));
  }
}

TEST(FrameTest, ExceptionsLeavingTheRunEndTheProcessWithTheirLineAndCode) {
  struct Row {
    const char* mode;
    DWORD exitCode;
    std::string output;
  };
  const Row rows[] = {
      {"std", 3, "tvsweep: probe failure\r\n"},
      {"bad-alloc", 3, std::string("tvsweep: ") + std::bad_alloc().what() + "\r\n"},
      {"framework", 3, "tvsweep, /dx: error VK2023 - bad specification: x.\r\n"},
      {"abort", 11,
       "\r\r" + std::string(9, '\t') + std::string(7, ' ') + "\r" + "tvsweep: aborted by user\r\n"},
      {"finish", 2, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    ChildResult result = runChild(testing_support::quoted(probe()) + " " + row.mode);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.output, row.output);
  }
}

TEST(FrameTest, WithoutApplicationObjectTheRunIsAbortedWithCodeOne) {
  ChildResult result = runChild(testing_support::quoted(probe()) + " no-app");
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 1u);
  EXPECT_EQ(result.output.rfind("Aborted: ", 0), 0u) << result.output;
  ASSERT_GE(result.output.size(), 2u);
  EXPECT_EQ(result.output.find("\r\n"), result.output.size() - 2) << result.output;
}

TEST(FrameTest, ArgumentTextIsWhatFollowsTheProgramName) {
  Sandbox sandbox(SandboxRoot);
  // MinGW's own start-up code compares signed chars here: for this unquoted path it would hand
  // "rgen\probe.exe ..." on, and drop the 0xFC that starts the argument.
  std::string highBytePath = sandbox.path("J\xFCrgen\\probe.exe");
  copyProbe(highBytePath);
  struct Row {
    const char* what;
    std::string commandLine;
    std::string output;
  };
  const Row rows[] = {
      {"unquoted path with a byte 0xFC",
       highBytePath + " \xFC"
                      "ber x",
       "[\xFC"
       "ber x]"},
      {"quoted path with a byte 0xFC", testing_support::quoted(highBytePath) + "\t\xFC", "[\xFC]"},
      {"quotes and blanks stay as written", testing_support::quoted(probe()) + "  a  \"b c\" ",
       "[a  \"b c\" ]"},
      {"only the program name", testing_support::quoted(probe()), "[]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ChildResult result = runChild(row.commandLine);
    ASSERT_TRUE(result.started) << GetLastError();
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, row.output);
  }

  // Started in UTF-16, a character without an exact ANSI form arrives as '?' and never as a
  // look-alike; every other character as the ANSI command line has it.
  if (vsk::exactAnsi(L"\u0141")) GTEST_SKIP() << "code page " << GetACP() << " holds the test's L";
  std::wstring wideProbe = L"\"" + testing_support::widened(probe()) + L"\"";
  ChildResult wide = runChild(wideProbe + L" /d:\u0141a\u017Ania.txt \u00FCber", std::wstring());
  ASSERT_TRUE(wide.started) << GetLastError();
  EXPECT_EQ(wide.output, vsk::exactAnsi(L"[/d:?a?nia.txt \u00FCber]").value_or("<no ANSI form>"));
}

// The start-up settings of the program, which the probe makes in the same way before anything
// else: no critical-error box, and no DLL by bare name from the program's folder.
TEST(FrameTest, StartUpFailsCriticalErrorsAtOnceAndLoadsNoPlantedDll) {
  Sandbox sandbox(SandboxRoot);
  const std::string probeName = "tvsweep-hardened-probe.exe";
  std::string copy = sandbox.path(probeName);
  copyProbe(copy);
  // Without the start-up setting, a load by bare name takes the planted module.
  testing_support::PlantedPsApi planted(sandbox, probeName);
  ASSERT_TRUE(planted.planted());
  ChildOptions inFolder;
  inFolder.currentDirectory = sandbox.root();

  ChildResult result = runChild(testing_support::quoted(copy) + " hardened", inFolder);
  ASSERT_TRUE(result.started) << GetLastError();
  unsigned long errorMode = std::strtoul(result.output.c_str(), nullptr, 16);
  EXPECT_EQ(errorMode & (SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX),
            static_cast<unsigned long>(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX))
      << result.output;
  EXPECT_NE(result.output.find(" loaded"), std::string::npos) << result.output;
  EXPECT_FALSE(planted.loaded());
  // System DLLs and their imports come from the system folder only (Wine has the search flags).
  EXPECT_NE(result.output.find(" flags=0x800 "), std::string::npos) << result.output;
  // The mitigation policies, where the system reports them. Wine 8 reports none as set (0), so
  // there the test of ProcessHardening through its table of entries shows what is asked for.
  struct Row {
    const char* field;
    unsigned long flags;
  };
  const Row rows[] = {{" image-load=", 0x7}, {" redirection=", 0x1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    const std::size_t at = result.output.find(row.field);
    ASSERT_NE(at, std::string::npos) << result.output;
    const std::string value = result.output.substr(at + std::strlen(row.field));
    if (value.rfind("unknown", 0) == 0) continue;
    const unsigned long reported = std::strtoul(value.c_str(), nullptr, 16);
    if (testing_support::runningUnderWine() && reported == 0) continue;
    EXPECT_EQ(reported & row.flags, row.flags) << result.output;
  }
}

}  // namespace
