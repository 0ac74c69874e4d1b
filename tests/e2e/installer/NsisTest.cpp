// The NSIS example (installers/nsis/tarvisk.nsi with installers/tvsweep.nsh), built as it stands
// with two versions of tvsweep.exe (installers/nsis-1 and nsis-2, see CMakeLists.txt: the include
// and the helper in a folder of their own below the script's, whose name holds blanks and a comma,
// and a server log whose name holds a blank), run
// silently under Wine: a first install, an upgrade to the next version and an uninstall, each
// with a stand-in control center running, in a 32-bit Program Files folder whose name holds a
// comma. The installers are 32-bit programs that ask for administrator rights. A silent run keeps
// no details list, so the exit codes are read from the logs that tvsweep.nsh writes, one run each.

#include "tests/e2e/installer/InstallerChecks.h"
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

// The uninstaller's log: tvsweep.nsh writes it to $TEMP, since the uninstall removes the install
// folder.
std::string uninstallLog() {
  char temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(sizeof temp, temp);
  return length > 0 && length < sizeof temp ? std::string(temp) + "tvsweep-uninstall.log"
                                            : std::string();
}

std::string setup(const char* version) {
  return testing_support::binaryPath(std::string("installers\\nsis-") + version +
                                     "\\Harbor Setup, 2027\\tarvisk-setup.exe");
}

TEST(NsisTest, InstallsUpgradesAndUninstallsInAFolderWithAComma) {
  REQUIRE_DISPOSABLE_MACHINE();
  ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
  testing_support::Sandbox sandbox("C:\\tvsweep-tests\\nsis");
  testing_support::SuiteFolders folders(sandbox.path("menu"), sandbox.path("Suite, Inc"),
                                        sandbox.path("pf"));
  const std::string app = sandbox.path("Suite, Inc\\Tarvisk\\Runtime");
  const std::string helper = "Suite, Inc\\Tarvisk\\Runtime\\tvsweep.exe";
  const std::string serverLog = "Suite, Inc\\Tarvisk\\Runtime\\bin\\Tv Server.log";

  {
    SCOPED_TRACE("first install");
    // /D= is the last argument and unquoted, blanks and comma included.
    EXPECT_TRUE(testing_support::stopsTheControlCenter(sandbox, "install",
                                                       quoted(setup("1")) + " /S /D=" + app));
    ASSERT_TRUE(sandbox.exists(helper));
    EXPECT_EQ(testing_support::fileVersion(sandbox.path(helper)), HELPER_VERSION);
    EXPECT_TRUE(sandbox.exists("Suite, Inc\\Tarvisk\\Runtime\\uninstall.exe"));
    EXPECT_EQ(testing_support::linesOf(app + "\\tvsweep.log"),
              std::vector<std::string>{"tvsweep.exe /t: 0"});
  }

  // What the suite's own files stand for: the entries the clean-up removes, and the server's log.
  testing_support::layStartMenuEntries(sandbox.path("menu"));
  testing_support::layProgramFilesEntries(sandbox.path("Suite, Inc"));
  sandbox.makeFile(serverLog);
  sandbox.makeFile("menu\\Tarvisk\\Documentation\\my notes.txt");

  {
    SCOPED_TRACE("upgrade");
    EXPECT_TRUE(testing_support::stopsTheControlCenter(sandbox, "upgrade",
                                                       quoted(setup("2")) + " /S /D=" + app));
    EXPECT_EQ(testing_support::fileVersion(sandbox.path(helper)), NEXT_HELPER_VERSION)
        << "the new helper did not replace the old one";
    // The log holds this run alone.
    EXPECT_EQ(testing_support::linesOf(app + "\\tvsweep.log"),
              std::vector<std::string>{"tvsweep.exe /t: 0"});
    // No clean-up ran over the installed suite.
    EXPECT_TRUE(sandbox.exists("Suite, Inc\\Tarvisk\\Runtime\\bin\\VeskaroTvTrigger32.dll"));
    EXPECT_TRUE(sandbox.exists("menu\\Tarvisk\\Tools\\TvConfigDisk.lnk"));
    EXPECT_TRUE(sandbox.exists(serverLog));
  }

  {
    SCOPED_TRACE("uninstall");
    const std::string log = uninstallLog();
    ASSERT_FALSE(log.empty());
    testing_support::makeFileAt(log, "tvsweep.exe /t: 0\r\nan earlier uninstall's line\r\n");
    // "_?=" keeps the uninstaller in its folder, so that waiting for it waits for the work.
    EXPECT_TRUE(testing_support::stopsTheControlCenter(
        sandbox, "uninstall", quoted(app + "\\uninstall.exe") + " /S _?=" + app));
    EXPECT_FALSE(sandbox.exists(serverLog))
        << "the log with a blank in its name, in the folder with a comma, stayed";
    EXPECT_FALSE(sandbox.exists(helper));
    // This run's lines alone: what an earlier uninstall left is gone.
    EXPECT_EQ(testing_support::linesOf(log),
              (std::vector<std::string>{"tvsweep.exe /t: 0", "tvsweep.exe /u: 0",
                                        "tvsweep.exe /d:\"Tv Server.log\": 0"}));
    DeleteFileA(log.c_str());
    EXPECT_EQ(testing_support::filesBelow(sandbox, "menu"),
              std::vector<std::string>{"menu\\Tarvisk\\Documentation\\my notes.txt"});
    // An uninstaller kept in its folder by "_?=" cannot delete itself; its caller does.
    EXPECT_EQ(testing_support::filesBelow(sandbox, "Suite, Inc"),
              std::vector<std::string>{"Suite, Inc\\Tarvisk\\Runtime\\uninstall.exe"});
    EXPECT_FALSE(sandbox.exists("Suite, Inc\\Tarvisk\\Runtime\\bin"));
    EXPECT_FALSE(sandbox.exists("Suite, Inc\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm"));
  }
  EXPECT_EQ(testing_support::killStrayStandIns(), 0);
}

}  // namespace
