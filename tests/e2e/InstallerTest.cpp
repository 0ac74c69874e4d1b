// A real client: a silent installer built with NSIS lays the sample suite into the folders the
// registry names, and its uninstaller calls tvsweep.exe as the suite's uninstaller does (option t
// with the control center running, the clean-up with u, d: on a file, d: on a missing file and a
// wrong option). The test checks the exit codes the uninstaller saw and what is left on disk.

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

// Where the uninstaller writes the exit codes it saw (fixed when the installer is built).
const std::string UninstallLog = "C:\\tvsweep-tests\\installer-log.txt";

TEST(InstallerTest, UninstallerStopsTheControlCenterAndLeavesOnlyTheUsersFiles) {
  REQUIRE_DISPOSABLE_MACHINE();
  ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
  testing_support::Sandbox sandbox("C:\\tvsweep-tests\\installer");
  DeleteFileA(UninstallLog.c_str());
  testing_support::SuiteFolders folders(sandbox.path("menu"), sandbox.path("pf86"),
                                        sandbox.path("pf"));
  sandbox.makeFile("menu\\Tarvisk\\Documentation\\my notes.txt");
  sandbox.makeFile("pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\changed.cpp");

  auto install =
      testing_support::runChild(quoted(testing_support::binaryPath("suite-setup.exe")) + " /S");
  ASSERT_TRUE(install.started);
  ASSERT_EQ(install.exitCode, 0u);
  std::string runtime = sandbox.path("pf86\\Tarvisk\\Runtime");
  ASSERT_TRUE(sandbox.exists("pf86\\Tarvisk\\Runtime\\uninstall.exe"));
  ASSERT_TRUE(sandbox.exists("menu\\Tarvisk\\Tools\\TvConfigDisk.lnk"));
  ASSERT_TRUE(sandbox.exists("pf86\\VESKARO\\System\\VeskaroShellExt.dll"));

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

  EXPECT_EQ(testing_support::contentOf(UninstallLog),
            "t=0\r\ndefault=0\r\nd=0\r\nd-missing=1\r\nbad=1\r\n");
  EXPECT_TRUE(controlCenter.wait(5000)) << "the control center still runs";
  EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);

  // What is left: the user's files, the folders they keep, and the folders the clean-up does not
  // remove.
  const std::vector<std::string> expected = {
      "cc.log",
      "cc.ready",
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
  DeleteFileA(UninstallLog.c_str());
  EXPECT_EQ(testing_support::killStrayStandIns(), 0);
}

}  // namespace
