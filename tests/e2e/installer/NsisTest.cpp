// A real client: a silent installer built with NSIS (installer/suite.nsi) stops the running
// control center with tvsweep.exe taken from $PLUGINSDIR before it copies anything (a first
// install: nothing is in the install folder yet), then lays the sample suite into the folders the
// registry names; its uninstaller calls tvsweep.exe as the suite's uninstaller does (option t with
// the control center running, the clean-up with u through nsExec::ExecToStack, d: on a file, d:
// on a missing file and a wrong option, whose output line ExecToStack keeps). The test checks the
// exit codes and output the installers saw and what is left on disk. The installer is a 32-bit
// program that asks for administrator rights, as the README advises.

#include "tests/support/Child.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StandIn.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::quoted;

// Where the installer and uninstaller write the exit codes they saw (fixed when the installer is
// built).
const std::string InstallerLog = "C:\\tvsweep-tests\\installer-log.txt";

TEST(NsisTest, InstallStopsTheControlCenterFirstAndTheUninstallerCleansUp) {
  REQUIRE_DISPOSABLE_MACHINE();
  ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
  testing_support::Sandbox sandbox("C:\\tvsweep-tests\\installer");
  std::string runtime = sandbox.path("pf86\\Tarvisk\\Runtime");
  DeleteFileA(InstallerLog.c_str());
  testing_support::SuiteFolders folders(sandbox.path("menu"), sandbox.path("pf86"),
                                        sandbox.path("pf"));
  sandbox.makeFile("menu\\Tarvisk\\Documentation\\my notes.txt");
  sandbox.makeFile("pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\changed.cpp");

  ASSERT_FALSE(testing_support::pathExists(runtime));

  testing_support::Child runningAtInstall;
  ASSERT_TRUE(testing_support::startStandIn(
      runningAtInstall, testing_support::binaryPath("TarviskCC.exe"), "quit", 2,
      sandbox.path("install-cc.log"), sandbox.path("install-cc.ready")));
  auto install =
      testing_support::runChild(quoted(testing_support::binaryPath("suite-setup.exe")) + " /S");
  ASSERT_TRUE(install.started);
  ASSERT_EQ(install.exitCode, 0u);
  EXPECT_TRUE(runningAtInstall.wait(5000)) << "the install did not stop the control center";
  EXPECT_EQ(runningAtInstall.exitCode(), testing_support::StandInQuitCode);
  ASSERT_TRUE(sandbox.exists("pf86\\Tarvisk\\Runtime\\uninstall.exe"));
  ASSERT_TRUE(sandbox.exists("menu\\Tarvisk\\Tools\\TvConfigDisk.lnk"));
  ASSERT_TRUE(sandbox.exists("pf86\\VESKARO\\System\\VeskaroShellExt.dll"));
  ASSERT_TRUE(sandbox.exists("pf86\\Tarvisk\\Runtime\\bin\\TvServer.log"));

  testing_support::Child controlCenter;
  ASSERT_TRUE(testing_support::startStandIn(controlCenter,
                                            testing_support::binaryPath("TarviskCC.exe"), "quit", 2,
                                            sandbox.path("cc.log"), sandbox.path("cc.ready")));

  // "_?=" keeps the uninstaller in its folder, so that waiting for it waits for the work.
  auto uninstall = testing_support::runChild(
      quoted(runtime + "\\uninstall.exe") + " /S _?=" + runtime, {"", "", 120000});
  ASSERT_TRUE(uninstall.started);
  EXPECT_FALSE(uninstall.timedOut);
  EXPECT_EQ(uninstall.exitCode, 0u);

  // ExecToStack hands over the output as written, with its line end. ExecWait on a program that
  // cannot be started sets the error flag and leaves its variable as it was, as the README says.
  EXPECT_EQ(testing_support::contentOf(InstallerLog),
            "install t=0\r\nnot started=unchanged, error flag set\r\n"
            "t=0\r\nu=0 []\r\nd=0\r\nd-missing=1\r\n"
            "bad=1 [tvsweep, /q: error VK2001 - Undocumented/internal (2001, /q).\r\n]\r\n");
  EXPECT_TRUE(controlCenter.wait(5000)) << "the control center still runs";
  EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);

  // What is left: the user's files, the folders they keep, and the folders the clean-up does not
  // remove.
  const std::vector<std::string> expected = {
      "cc.log",
      "cc.ready",
      "install-cc.log",
      "install-cc.ready",
      "menu\\",
      "menu\\Morvelle\\",
      "menu\\Morvelle\\Help\\",
      "menu\\Tarvisk\\",
      "menu\\Tarvisk\\Documentation\\",
      "menu\\Tarvisk\\Documentation\\my notes.txt",
      "menu\\Tarvisk\\Tools\\",
      "pf86\\",
      "pf86\\Tarvisk\\",
      // An uninstaller kept in its folder by "_?=" cannot delete itself; its caller does.
      "pf86\\Tarvisk\\Runtime\\",
      "pf86\\Tarvisk\\Runtime\\uninstall.exe",
      "pf86\\VESKARO\\",
      "pf86\\VESKARO\\Morvelle\\",
      "pf86\\VESKARO\\Morvelle\\Devkit\\",
      "pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\",
      "pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\",
      "pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\C++\\",
      "pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\",
      "pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\changed.cpp",
      "pf86\\VESKARO\\System\\",
  };
  EXPECT_EQ(sandbox.list(), expected);
  DeleteFileA(InstallerLog.c_str());
  EXPECT_EQ(testing_support::killStrayStandIns(), 0);
}

}  // namespace
