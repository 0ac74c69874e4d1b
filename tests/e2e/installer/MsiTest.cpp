// A real client built as MSI packages from installer/suite.wxs (wixl, with msibuild adding what
// wixl cannot express) and run by Wine's msiexec: version 1, version 2 (a major upgrade of 1) and
// version 1 with a clean-up that fails. Wine's msiexec logs the actions it runs, in order, but
// neither their command lines nor their exit codes, and it runs every custom action with the
// installer's rights whatever Impersonate says: the tests check what tvsweep.exe did (the
// stand-in's state, the files left) and the order of the actions in the log.

#include "framework/platform/Handles.h"
#include "tests/e2e/installer/InstallerChecks.h"
#include "tests/support/Child.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StandIn.h"
#include "tests/support/SuiteInstallation.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>
#include <msi.h>
#include <msidefs.h>
#include <msiquery.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::quoted;

// The packages install below this folder, fixed in suite.wxs: Wine's msiexec finds an installed
// file again only through the package's folders, not through what the install recorded.
const std::string Root = "C:\\tvsweep-tests\\msi";

const char* const Packages[] = {"suite-1.msi", "suite-2.msi", "suite-failing-cleanup.msi"};

// From the build (CMakeLists.txt), as each package states it.
const char* const Version1Code = SUITE_1_PRODUCT_CODE;
const char* const Version2Code = SUITE_2_PRODUCT_CODE;
const char* const FailingCleanUpCode = SUITE_FAILING_CLEANUP_PRODUCT_CODE;

// Wine's msiexec /x of a package that is not installed ends with 0, not 1605: ask the installer.
bool installed(const char* productCode) {
  return MsiQueryProductStateA(productCode) == INSTALLSTATE_DEFAULT;
}

testing_support::ChildResult msiexec(const std::string& action, const std::string& package,
                                     const std::string& log = "") {
  std::string commandLine =
      "msiexec.exe " + action + " " + quoted(testing_support::binaryPath(package)) + " /qn";
  if (!log.empty()) commandLine += " /l*v " + quoted(log);
  return testing_support::runChild(commandLine, {"", "", 120000});
}

struct MsiHandleTraits {
  using Handle = MSIHANDLE;
  static Handle invalid() noexcept { return 0; }
  static void close(Handle h) noexcept { MsiCloseHandle(h); }
};
using MsiHandle = vsk::UniqueHandle<MsiHandleTraits>;

// The Type column of a custom action in a package's CustomAction table; -1 when there is none.
int customActionType(const std::string& package, const std::string& action) {
  MSIHANDLE raw = 0;
  if (MsiOpenDatabaseA(testing_support::binaryPath(package).c_str(), MSIDBOPEN_READONLY, &raw) !=
      ERROR_SUCCESS)
    return -1;
  MsiHandle database(raw);
  const std::string query = "SELECT `Type` FROM `CustomAction` WHERE `Action` = '" + action + "'";
  if (MsiDatabaseOpenViewA(database.get(), query.c_str(), &raw) != ERROR_SUCCESS) return -1;
  MsiHandle view(raw);
  if (MsiViewExecute(view.get(), 0) != ERROR_SUCCESS) return -1;
  if (MsiViewFetch(view.get(), &raw) != ERROR_SUCCESS) return -1;
  MsiHandle record(raw);
  return MsiRecordGetInteger(record.get(), 1);
}

// Where an action first appears in an msiexec log ("Action start <time>: <name>.").
std::size_t actionStart(const std::vector<std::string>& log, const std::string& action) {
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].rfind("Action start ", 0) == 0 && log[i].size() > action.size() + 3 &&
        log[i].compare(log[i].size() - action.size() - 3, std::string::npos, ": " + action + ".") ==
            0)
      return i;
  }
  return log.size();
}

class MsiTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::machineMayBeChanged())
      GTEST_SKIP() << "changes HKLM: runs only under Wine or on a disposable machine";
    ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
    // A package a failed run left installed would keep its components' files.
    for (const char* package : Packages) msiexec("/x", package);
    sandbox.emplace(Root);
    suiteFolders.emplace(sandbox->path("menu"), sandbox->path("pf86"), sandbox->path("pf"));
  }

  void TearDown() override {
    if (sandbox) {
      EXPECT_EQ(testing_support::killStrayStandIns(), 0);
    }
  }

  // Runs the msiexec action with a stand-in control center running and checks that the stand-in
  // was asked to quit and did.
  void runStoppingTheControlCenter(const std::string& action, const std::string& package,
                                   const std::string& name) {
    SCOPED_TRACE(action + " " + package);
    testing_support::Child controlCenter;
    ASSERT_TRUE(testing_support::startStandIn(
        controlCenter, testing_support::binaryPath("TarviskCC.exe"), "quit", 2,
        sandbox->path(name + "-cc.log"), sandbox->path(name + "-cc.ready")));
    auto run = msiexec(action, package, log(name));
    ASSERT_TRUE(run.started);
    ASSERT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(controlCenter.wait(5000)) << "the control center still runs";
    EXPECT_EQ(controlCenter.exitCode(), testing_support::StandInQuitCode);
  }

  std::string log(const std::string& name) const { return sandbox->path(name + ".log"); }
  bool exists(const std::string& relative) const { return sandbox->exists(relative); }
  void laySampleEntries() const {
    testing_support::layStartMenuEntries(sandbox->path("menu"));
    testing_support::layProgramFilesEntries(sandbox->path("pf86"));
  }
  bool sampleEntriesGone() const {
    return testing_support::filesBelow(*sandbox, "menu").empty() &&
           testing_support::filesBelow(*sandbox, "pf86").empty() &&
           !exists("pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm");
  }

  std::optional<testing_support::Sandbox> sandbox;
  std::optional<testing_support::SuiteFolders> suiteFolders;
};

const char* const Program = "pf86\\Tarvisk\\Runtime\\tvsweep.exe";
const char* const Library = "pf86\\Tarvisk\\Runtime\\bin\\VeskaroTvTrigger32.dll";
const char* const Shortcut = "menu\\Tarvisk\\Tools\\TvConfigDisk.lnk";

TEST_F(MsiTest, StopsTheControlCenterFirstAndTheUninstallCleansUpBeforeRemovingFiles) {
  runStoppingTheControlCenter("/i", "suite-1.msi", "install");
  EXPECT_TRUE(exists(Program));
  EXPECT_TRUE(exists(Library));
  EXPECT_TRUE(exists(Shortcut));
  auto installLog = testing_support::linesOf(log("install"));
  EXPECT_LT(actionStart(installLog, "StopControlCenter"), actionStart(installLog, "InstallFiles"));
  EXPECT_LT(actionStart(installLog, "InstallFiles"), installLog.size());
  EXPECT_EQ(actionStart(installLog, "CleanUpSuite"), installLog.size()) << "ran on an install";

  laySampleEntries();
  runStoppingTheControlCenter("/x", "suite-1.msi", "uninstall");
  // The clean-up ran the installed tvsweep.exe, so RemoveFiles had not yet removed it.
  EXPECT_TRUE(sampleEntriesGone());
  auto uninstallLog = testing_support::linesOf(log("uninstall"));
  std::size_t cleanUp = actionStart(uninstallLog, "CleanUpSuite");
  EXPECT_LT(actionStart(uninstallLog, "StopControlCenter"), cleanUp);
  EXPECT_LT(cleanUp, actionStart(uninstallLog, "RemoveFiles"));
  EXPECT_LT(actionStart(uninstallLog, "RemoveFiles"), uninstallLog.size());
}

// Wine's msiexec ignores the exit code of a deferred EXE action even without "ignore" (measured:
// Return="check" and exit code 1 still end the uninstall with 0), and it ignores Impersonate. So
// what Windows reads is checked in the package itself: the flags of both actions.
TEST(MsiPackageTest, BothActionsAreDeferredAndIgnoreTheExitCodeAndOnlyTheCleanUpIsElevated) {
  constexpr int Continue = msidbCustomActionTypeContinue;
  constexpr int Deferred = msidbCustomActionTypeInScript;
  constexpr int NoImpersonate = msidbCustomActionTypeNoImpersonate;
  struct Row {
    const char* action;
    int source;  // what the action runs
    bool elevated;
  };
  for (const Row& row :
       {Row{"StopControlCenter", msidbCustomActionTypeExe | msidbCustomActionTypeBinaryData, false},
        Row{"CleanUpSuite", msidbCustomActionTypeExe | msidbCustomActionTypeSourceFile, true}}) {
    for (const char* package : Packages) {
      SCOPED_TRACE(std::string(package) + " " + row.action);
      int type = customActionType(package, row.action);
      ASSERT_GE(type, 0);
      EXPECT_EQ(type & 0x3F, row.source);
      EXPECT_EQ(type & Continue, Continue);
      EXPECT_EQ(type & Deferred, Deferred);
      EXPECT_EQ((type & NoImpersonate) != 0, row.elevated);
      // Run at once and waited for: neither asynchronous nor a rollback or commit action.
      EXPECT_EQ(type & (msidbCustomActionTypeAsync | msidbCustomActionTypeRollback |
                        msidbCustomActionTypeCommit),
                0);
    }
  }
}

// Under Wine this shows only that the rest of the uninstall goes on (see MsiPackageTest for the
// flag Windows reads); on a disposable Windows machine it shows the whole behaviour.
TEST_F(MsiTest, AFailingCleanUpDoesNotRollTheUninstallBack) {
  // This package's clean-up runs "tvsweep.exe /q", which ends with exit code 1.
  ASSERT_EQ(msiexec("/i", "suite-failing-cleanup.msi").exitCode, 0u);
  ASSERT_TRUE(installed(FailingCleanUpCode));
  ASSERT_TRUE(exists(Program));
  laySampleEntries();

  EXPECT_EQ(msiexec("/x", "suite-failing-cleanup.msi", log("uninstall")).exitCode, 0u);
  EXPECT_FALSE(exists(Program));
  EXPECT_FALSE(exists(Shortcut));
  EXPECT_FALSE(installed(FailingCleanUpCode));
  auto uninstallLog = testing_support::linesOf(log("uninstall"));
  EXPECT_LT(actionStart(uninstallLog, "CleanUpSuite"), uninstallLog.size());
  // The failed clean-up removed nothing of the samples.
  EXPECT_TRUE(exists("pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\res"));
}

TEST_F(MsiTest, AMajorUpgradeReplacesVersion1AndStopsTheControlCenter) {
  ASSERT_EQ(msiexec("/i", "suite-1.msi").exitCode, 0u);
  ASSERT_TRUE(installed(Version1Code));

  runStoppingTheControlCenter("/i", "suite-2.msi", "upgrade");
  EXPECT_TRUE(installed(Version2Code));
  EXPECT_FALSE(installed(Version1Code));
  EXPECT_TRUE(exists(Program));
  auto upgradeLog = testing_support::linesOf(log("upgrade"));
  EXPECT_LT(actionStart(upgradeLog, "InstallFinalize"),
            actionStart(upgradeLog, "RemoveExistingProducts"));
  EXPECT_LT(actionStart(upgradeLog, "RemoveExistingProducts"), upgradeLog.size());

  ASSERT_EQ(msiexec("/x", "suite-2.msi").exitCode, 0u);
  EXPECT_FALSE(installed(Version2Code));
  EXPECT_FALSE(exists(Program));
}

// On Windows, the removal of the old version that a major upgrade starts (RemoveExistingProducts,
// here after the new version's InstallFinalize) has UPGRADINGPRODUCTCODE set to the new product's
// code (documented); a clean-up run then would delete the library and shortcut the new version
// has just laid. Wine's RemoveExistingProducts removes the old version without setting it, so the
// clean-up runs there (measured: the library, the shortcut and the samples went): the test removes
// version 1 as Windows does, with the property given on the command line.
TEST_F(MsiTest, TheRemovalByAMajorUpgradeDoesNotCleanUp) {
  ASSERT_EQ(msiexec("/i", "suite-1.msi").exitCode, 0u);
  laySampleEntries();

  testing_support::Child controlCenter;
  ASSERT_TRUE(testing_support::startStandIn(controlCenter,
                                            testing_support::binaryPath("TarviskCC.exe"), "quit", 2,
                                            sandbox->path("cc.log"), sandbox->path("cc.ready")));
  auto removal = testing_support::runChild(
      "msiexec.exe /x " + quoted(testing_support::binaryPath("suite-1.msi")) +
          " UPGRADINGPRODUCTCODE=" + Version2Code + " /qn /l*v " + quoted(log("removal")),
      {"", "", 120000});
  ASSERT_EQ(removal.exitCode, 0u);
  EXPECT_FALSE(installed(Version1Code));
  EXPECT_TRUE(controlCenter.wait(5000)) << "the control center still runs";
  auto removalLog = testing_support::linesOf(log("removal"));
  EXPECT_EQ(actionStart(removalLog, "CleanUpSuite"), removalLog.size()) << "the clean-up ran";
  EXPECT_TRUE(exists("pf86\\VESKARO\\System\\VeskaroShellExt.dll"));
  EXPECT_TRUE(exists("menu\\Morvelle\\Help\\QOLM Help (English).lnk"));
  EXPECT_TRUE(exists("menu\\Tarvisk\\Tarvisk Web Administration.lnk"));
}

}  // namespace
