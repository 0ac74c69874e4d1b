// The Inno Setup example (installers/inno/tarvisk.iss with installers/tvsweep.iss), laid out with
// two versions of tvsweep.exe (installers/inno-1 and inno-2, see CMakeLists.txt: the include and
// the helper in a folder of their own below the script's, whose name holds blanks and a comma) and
// compiled from another folder by the test, for a server log whose name holds a blank, with the
// compiler from the npm
// package (ISCC.exe, a 32-bit program, as are the setups and uninstallers it makes), then run
// silently under Wine: a first install, an upgrade to the next version and an uninstall, each
// with a stand-in control center running, in a 32-bit Program Files folder whose name holds a
// comma. The logs (/LOG=) say what ran in which order, with the exit codes.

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

// Built beside the tests: the compiler installed by npm.
std::string compilerPath() {
  return testing_support::binaryPath("installer-tools\\node_modules\\innosetup\\bin\\ISCC.exe");
}

// Compiles the script of installers/inno-VERSION, as its first lines say, started in another
// folder; the setup's path, or empty when the compiler failed.
std::string compiled(const char* version) {
  const std::string parent =
      testing_support::binaryPath(std::string("installers\\inno-") + version);
  const std::string folder = parent + "\\Harbor Setup, 2027";
  auto compile = testing_support::runChild(
      quoted(compilerPath()) + " /DTvsweepDir=vendor\\tvsweep " +
          quoted("/DTvsweepServerLog=Tv Server.log") + " " + quoted(folder + "\\tarvisk.iss"),
      {"", parent, 120000});
  EXPECT_TRUE(compile.started) << compilerPath();
  EXPECT_EQ(compile.exitCode, 0u) << compile.output;
  // The example builds without a warning or a hint.
  EXPECT_EQ(compile.output.find("Warning"), std::string::npos) << compile.output;
  const std::string setup = folder + "\\tarvisk-setup.exe";
  return compile.exitCode == 0 && testing_support::pathExists(setup) ? setup : std::string();
}

const char* const SilentOptions = " /VERYSILENT /SUPPRESSMSGBOXES /LOG=";

TEST(InnoSetupTest, InstallsUpgradesAndUninstallsInAFolderWithAComma) {
  REQUIRE_DISPOSABLE_MACHINE();
  ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
  testing_support::Sandbox sandbox("C:\\tvsweep-tests\\inno");
  testing_support::SuiteFolders folders(sandbox.path("menu"), sandbox.path("Suite, Inc"),
                                        sandbox.path("pf"));
  const std::string app = sandbox.path("Suite, Inc\\Tarvisk\\Runtime");
  const std::string helper = "Suite, Inc\\Tarvisk\\Runtime\\tvsweep.exe";
  const std::string serverLog = "Suite, Inc\\Tarvisk\\Runtime\\bin\\Tv Server.log";
  const std::string first = compiled("1");
  const std::string next = compiled("2");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(next.empty());

  auto install = [&](const std::string& setup, const std::string& name) {
    EXPECT_TRUE(testing_support::stopsTheControlCenter(sandbox, name,
                                                       quoted(setup) + SilentOptions +
                                                           quoted(sandbox.path(name + ".log")) +
                                                           " " + quoted("/DIR=" + app)));
    // PrepareToInstall logs the exit code of /t before the setup copies its first file.
    auto log = testing_support::linesOf(sandbox.path(name + ".log"));
    std::size_t stopped = testing_support::findLine(log, "tvsweep.exe /t: exit code 0");
    EXPECT_LT(stopped, log.size()) << testing_support::contentOf(sandbox.path(name + ".log"));
    EXPECT_LT(stopped, testing_support::findLine(log, "-- File entry --"));
  };

  {
    SCOPED_TRACE("first install");
    install(first, "install");
    EXPECT_EQ(testing_support::fileVersion(sandbox.path(helper)), HELPER_VERSION);
  }

  testing_support::layStartMenuEntries(sandbox.path("menu"));
  testing_support::layProgramFilesEntries(sandbox.path("Suite, Inc"));
  sandbox.makeFile(serverLog);
  sandbox.makeFile("menu\\Tarvisk\\Documentation\\my notes.txt");

  {
    SCOPED_TRACE("upgrade");
    install(next, "upgrade");
    EXPECT_EQ(testing_support::fileVersion(sandbox.path(helper)), NEXT_HELPER_VERSION)
        << "the new helper did not replace the old one";
    auto log = testing_support::linesOf(sandbox.path("upgrade.log"));
    EXPECT_LT(testing_support::findLine(log, "Version of our file: " NEXT_HELPER_VERSION),
              log.size());
    // No uninstaller and no clean-up ran over the installed suite.
    EXPECT_EQ(testing_support::findLine(log, "/u"), log.size());
    EXPECT_TRUE(sandbox.exists("Suite, Inc\\Tarvisk\\Runtime\\bin\\VeskaroTvTrigger32.dll"));
    EXPECT_TRUE(sandbox.exists("menu\\Tarvisk\\Tools\\TvConfigDisk.lnk"));
    EXPECT_TRUE(sandbox.exists(serverLog));
  }

  {
    SCOPED_TRACE("uninstall");
    // The uninstaller hands over to a copy of itself in the temporary folder and returns at
    // once. That copy removes unins000.exe and then the emptied folders, and it writes its closing
    // lines after that: the test waits for those, not for the file (which, under load, left the
    // folders' removal still to come when the test looked).
    testing_support::Child controlCenter;
    ASSERT_TRUE(testing_support::startStandIn(controlCenter,
                                              testing_support::binaryPath("TarviskCC.exe"), "quit",
                                              2, sandbox.path("cc.log"), sandbox.path("cc.ready")));
    auto uninstall = testing_support::runChild(
        quoted(app + "\\unins000.exe") + SilentOptions + quoted(sandbox.path("uninstall.log")),
        {"", "", 120000});
    ASSERT_TRUE(uninstall.started);
    EXPECT_EQ(uninstall.exitCode, 0u);
    ASSERT_TRUE(testing_support::waitUntilLogHolds(sandbox.path("uninstall.log"),
                                                   "Uninstallation process succeeded.", 60000))
        << testing_support::contentOf(sandbox.path("uninstall.log"));
    EXPECT_FALSE(sandbox.exists("Suite, Inc\\Tarvisk\\Runtime\\unins000.exe"));
    EXPECT_TRUE(controlCenter.wait(5000)) << "the uninstaller did not stop the control center";
    EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);

    auto log = testing_support::linesOf(sandbox.path("uninstall.log"));
    std::size_t stop = testing_support::findLine(log, "Running Exec parameters: /t");
    std::size_t cleanUp = testing_support::findLine(log, "Running Exec parameters: /u", stop);
    std::size_t logDelete =
        testing_support::findLine(log, "Running Exec parameters: /d:\"Tv Server.log\"", cleanUp);
    ASSERT_LT(logDelete, log.size()) << testing_support::contentOf(sandbox.path("uninstall.log"));
    for (std::size_t run : {stop, cleanUp, logDelete})
      EXPECT_EQ(testing_support::findLine(log, "Process exit code: 0", run), run + 1);

    EXPECT_FALSE(sandbox.exists(serverLog)) << "the log in the folder with a comma stayed";
    EXPECT_EQ(testing_support::filesBelow(sandbox, "menu"),
              std::vector<std::string>{"menu\\Tarvisk\\Documentation\\my notes.txt"});
    EXPECT_EQ(testing_support::filesBelow(sandbox, "Suite, Inc"), std::vector<std::string>{});
    EXPECT_FALSE(sandbox.exists("Suite, Inc\\Tarvisk\\Runtime\\bin"));
    // PrepareToInstall made them before [Files] ran: unless it removes them again, Inno Setup
    // does not record them as its own.
    EXPECT_FALSE(sandbox.exists("Suite, Inc\\Tarvisk\\Runtime")) << "the empty {app} stayed";
    EXPECT_FALSE(sandbox.exists("Suite, Inc\\Tarvisk")) << "the folder made above {app} stayed";
    EXPECT_FALSE(sandbox.exists("Suite, Inc\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm"));
  }
  EXPECT_EQ(testing_support::killStrayStandIns(), 0);
}

}  // namespace
