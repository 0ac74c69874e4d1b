// A real client built with Inno Setup: the test compiles installer/suite.iss with the compiler
// from the npm package (ISCC.exe, a 32-bit program, as are the setup and uninstaller it makes),
// runs the setup silently with the control center running, lays the sample entries, and runs the
// uninstaller with the control center running again. The setup and uninstall logs (/LOG=) say
// what ran in which order, with the exit codes.

#include "tests/e2e/installer/InstallerChecks.h"
#include "tests/support/Child.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StandIn.h"
#include "tests/support/SuiteInstallation.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::quoted;

// Built beside the tests: the compiler installed by npm, and the script copied there.
std::string compilerPath() {
  return testing_support::binaryPath("installer-tools\\node_modules\\innosetup\\bin\\ISCC.exe");
}

const char* const SilentOptions = " /VERYSILENT /SUPPRESSMSGBOXES /LOG=";

TEST(InnoSetupTest, SetupStopsTheControlCenterFirstAndTheUninstallerCleansUp) {
  REQUIRE_DISPOSABLE_MACHINE();
  ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
  testing_support::Sandbox sandbox("C:\\tvsweep-tests\\inno");
  testing_support::SuiteFolders folders(sandbox.path("menu"), sandbox.path("pf86"),
                                        sandbox.path("pf"));
  const std::string app = sandbox.path("pf86\\Tarvisk\\Runtime");

  auto compile = testing_support::runChild(
      quoted(compilerPath()) + " /Q /DProgramFolder=" + quoted(testing_support::binaryFolder()) +
          " /O" + quoted(sandbox.path("out")) + " " +
          quoted(testing_support::binaryPath("suite.iss")),
      {"", "", 120000});
  ASSERT_TRUE(compile.started) << compilerPath();
  ASSERT_EQ(compile.exitCode, 0u) << compile.output;
  const std::string setup = sandbox.path("out\\suite-inno-setup.exe");
  ASSERT_TRUE(sandbox.exists("out\\suite-inno-setup.exe"));

  {
    SCOPED_TRACE("setup");
    testing_support::Child controlCenter;
    ASSERT_TRUE(testing_support::startStandIn(
        controlCenter, testing_support::binaryPath("TarviskCC.exe"), "quit", 2,
        sandbox.path("install-cc.log"), sandbox.path("install-cc.ready")));
    auto install =
        testing_support::runChild(quoted(setup) + SilentOptions +
                                      quoted(sandbox.path("install.log")) + " /DIR=" + quoted(app),
                                  {"", "", 120000});
    ASSERT_TRUE(install.started);
    ASSERT_EQ(install.exitCode, 0u);
    EXPECT_TRUE(controlCenter.wait(5000)) << "the setup did not stop the control center";
    EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);
    ASSERT_TRUE(sandbox.exists("pf86\\Tarvisk\\Runtime\\tvsweep.exe"));

    // PrepareToInstall logs the exit code of /t before the setup copies its first file.
    auto log = testing_support::linesOf(sandbox.path("install.log"));
    std::size_t stopped = testing_support::findLine(log, "tvsweep.exe /t: exit code 0");
    ASSERT_LT(stopped, log.size()) << testing_support::contentOf(sandbox.path("install.log"));
    EXPECT_LT(stopped, testing_support::findLine(log, "-- File entry --"));
    EXPECT_LT(testing_support::findLine(log, "-- File entry --"), log.size());
  }

  testing_support::layStartMenuEntries(sandbox.path("menu"));
  testing_support::layProgramFilesEntries(sandbox.path("pf86"));
  sandbox.makeFile("menu\\Tarvisk\\Documentation\\my notes.txt");

  {
    SCOPED_TRACE("uninstaller");
    testing_support::Child controlCenter;
    ASSERT_TRUE(testing_support::startStandIn(controlCenter,
                                              testing_support::binaryPath("TarviskCC.exe"), "quit",
                                              2, sandbox.path("cc.log"), sandbox.path("cc.ready")));
    auto uninstall = testing_support::runChild(
        quoted(app + "\\unins000.exe") + SilentOptions + quoted(sandbox.path("uninstall.log")),
        {"", "", 120000});
    ASSERT_TRUE(uninstall.started);
    EXPECT_EQ(uninstall.exitCode, 0u);
    // The uninstaller hands over to a copy of itself in the temporary folder and returns at
    // once; that copy removes unins000.exe last.
    ASSERT_TRUE(testing_support::waitUntilGone(app + "\\unins000.exe", 60000));
    EXPECT_TRUE(controlCenter.wait(5000)) << "the uninstaller did not stop the control center";
    EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);

    auto log = testing_support::linesOf(sandbox.path("uninstall.log"));
    std::size_t stop = testing_support::findLine(log, "Running Exec parameters: /t");
    std::size_t cleanUp = testing_support::findLine(log, "Running Exec parameters: /u", stop);
    ASSERT_LT(cleanUp, log.size()) << testing_support::contentOf(sandbox.path("uninstall.log"));
    EXPECT_EQ(testing_support::findLine(log, "Process exit code: 0", stop), stop + 1);
    EXPECT_EQ(testing_support::findLine(log, "Process exit code: 0", cleanUp), cleanUp + 1);
  }

  EXPECT_EQ(testing_support::filesBelow(sandbox, "menu"),
            std::vector<std::string>{"menu\\Tarvisk\\Documentation\\my notes.txt"});
  EXPECT_EQ(testing_support::filesBelow(sandbox, "pf86"), std::vector<std::string>{});
  EXPECT_FALSE(sandbox.exists("pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm"));
  EXPECT_FALSE(sandbox.exists("menu\\Tarvisk\\Documentation\\High Level Programming API"));
  EXPECT_EQ(testing_support::killStrayStandIns(), 0);
}

}  // namespace
