// The MSI example (installers/wix/tarvisk.wxs with installers/tvsweep.wxs), built with
// tvsweep-wixl.sh as it stands, started from another folder (with absolute paths, and for msi-2
// with relative ones), with the include files and the helper in a folder of their own below the
// script's, whose name holds blanks and a comma (installers/msi-1 with the helper of this build
// and the product version of its release, msi-2 with the next helper and the next product
// version, msi-failing-cleanup as msi-1 with a clean-up that fails; see CMakeLists.txt), run by
// Wine's msiexec into a 32-bit Program Files folder whose name holds a comma. Wine's msiexec logs
// the actions it runs, in order, but neither their command lines nor their exit codes (what
// Windows's verbose log shows of them only Windows can show; docs/installers.md), and it runs every
// custom action with the installer's rights whatever Impersonate says: the tests check what
// tvsweep.exe did (the stand-in's state, the files left), the order of the actions in the log, and
// the flags Windows reads in the package itself. Wine's msiexec finds the install folder of an
// installed package again only when it is given again, so every run names it (INSTALLDIR).
//
// The stop runs the installed helper where an earlier version put it, and the copy in the
// package's Binary table only when none is installed. That matters for a run as SYSTEM in
// session 0, whose copies in the users' sessions start only from a file the user may read. Wine
// cannot show that part: it has one session and one user, and its msiexec never runs as SYSTEM in
// session 0 (nor checks who may read a file). So the tests show which of the two stops ran (its
// "Action start" line, and the path the search found among the final properties that the verbose
// log ends with), and that the stand-in control center was asked.

#include "framework/platform/core/Handles.h"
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

const std::string Root = "C:\\tvsweep-tests\\msi";
const std::string ProgramFilesX86 = "Suite, Inc";
const std::string InstallFolder = ProgramFilesX86 + "\\Tarvisk\\Runtime";

const char* const Packages[] = {"msi-1", "msi-2", "msi-failing-cleanup"};

std::string packagePath(const std::string& name) {
  return testing_support::binaryPath("installers\\" + name + "\\Harbor Setup, 2027\\tarvisk.msi");
}

struct MsiHandleTraits {
  using Handle = MSIHANDLE;
  static Handle invalid() noexcept { return 0; }
  static void close(Handle h) noexcept { MsiCloseHandle(h); }
};
using MsiHandle = vsk::UniqueHandle<MsiHandleTraits>;

// The first field of the first row a query on a package gives, as text; empty when none. Every
// value asked for here is short: a longer one is cut at the buffer's end.
std::string queryPackage(const std::string& package, const std::string& query) {
  MSIHANDLE raw = 0;
  if (MsiOpenDatabaseA(packagePath(package).c_str(), MSIDBOPEN_READONLY, &raw) != ERROR_SUCCESS)
    return {};
  MsiHandle database(raw);
  if (MsiDatabaseOpenViewA(database.get(), query.c_str(), &raw) != ERROR_SUCCESS) return {};
  MsiHandle view(raw);
  if (MsiViewExecute(view.get(), 0) != ERROR_SUCCESS) return {};
  if (MsiViewFetch(view.get(), &raw) != ERROR_SUCCESS) return {};
  MsiHandle record(raw);
  char text[256] = {};
  DWORD size = sizeof text;
  if (MsiRecordGetStringA(record.get(), 1, text, &size) != ERROR_SUCCESS) return {};
  return text;
}

std::string property(const std::string& package, const std::string& name) {
  return queryPackage(package, "SELECT `Value` FROM `Property` WHERE `Property` = '" + name + "'");
}

// The package's own product code: the example lets each build choose one (Id="*").
std::string productCode(const std::string& package) { return property(package, "ProductCode"); }

// Windows Installer compares three fields of a product version: the release's build number (the
// helper's fourth field) becomes the third, "1.0.N" for "1.0.0.N".
std::string productVersionFor(const std::string& helperVersion) {
  const std::size_t patch = helperVersion.find('.', helperVersion.find('.') + 1);
  return helperVersion.substr(0, patch) + helperVersion.substr(helperVersion.rfind('.'));
}

// The installed products that carry the package's product name. Wine's msiexec drops the
// upgrade code's registration with the old product, so the products are counted by name.
std::vector<std::string> installedProductsNamedAs(const std::string& package) {
  const std::string name = property(package, "ProductName");
  std::vector<std::string> products;
  char product[39] = {};  // a GUID in braces and its NUL, as the function requires
  for (DWORD i = 0; MsiEnumProductsA(i, product) == ERROR_SUCCESS; ++i) {
    char productName[256] = {};
    DWORD size = sizeof productName;
    if (MsiGetProductInfoA(product, "InstalledProductName", productName, &size) == ERROR_SUCCESS &&
        name == productName)
      products.emplace_back(product);
  }
  return products;
}

// The Type column of a custom action in a package's CustomAction table; -1 when there is none.
int customActionType(const std::string& package, const std::string& action) {
  std::string type =
      queryPackage(package, "SELECT `Type` FROM `CustomAction` WHERE `Action` = '" + action + "'");
  return type.empty() ? -1 : std::stoi(type);
}

// Wine's msiexec /x of a package that is not installed ends with 0, not 1605: ask the installer.
bool installed(const std::string& package) {
  return MsiQueryProductStateA(productCode(package).c_str()) == INSTALLSTATE_DEFAULT;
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

// The value of a property as the verbose log's closing list gives it ("Property(S): NAME = value"),
// from its last such line; empty when the property was never set.
std::string finalProperty(const std::vector<std::string>& log, const std::string& name) {
  const std::string prefix = "Property(S): " + name + " = ";
  std::string value;
  for (const std::string& line : log) {
    if (line.rfind(prefix, 0) == 0) value = line.substr(prefix.size());
  }
  return value;
}

class MsiTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::machineMayBeChanged())
      GTEST_SKIP() << "changes HKLM: runs only under Wine or on a disposable machine";
    ASSERT_TRUE(testing_support::processesNamed("TarviskCC.exe").empty()) << "stray";
    sandbox.emplace(Root);
    // A package a failed run left installed would keep its components' files.
    for (const char* package : Packages) testing_support::runChild(msiexec("/x", package));
    // And one of an earlier build, whose product code these packages no longer hold.
    for (const std::string& product : installedProductsNamedAs("msi-1"))
      testing_support::runChild(msiexec("/x", product));
    suiteFolders.emplace(sandbox->path("menu"), sandbox->path(ProgramFilesX86),
                         sandbox->path("pf"));
  }

  void TearDown() override {
    if (sandbox) {
      EXPECT_EQ(testing_support::killStrayStandIns(), 0);
    }
  }

  // The msiexec command line for a package (or a product code), with the install folder and a log
  // when named.
  std::string msiexec(const std::string& action, const std::string& package,
                      const std::string& logName = "", const std::string& extra = "") const {
    // A product code in braces stands for itself, a package's name for its file.
    const std::string what = package.front() == '{' ? package : quoted(packagePath(package));
    std::string commandLine = "msiexec.exe " + action + " " + what + " " +
                              quoted("INSTALLDIR=" + sandbox->path(InstallFolder)) + extra + " /qn";
    if (!logName.empty()) commandLine += " /l*v " + quoted(log(logName));
    return commandLine;
  }

  DWORD run(const std::string& action, const std::string& package,
            const std::string& logName = "") const {
    return testing_support::runChild(msiexec(action, package, logName), {"", "", 120000}).exitCode;
  }

  testing::AssertionResult stops(const std::string& action, const std::string& package,
                                 const std::string& logName) const {
    return testing_support::stopsTheControlCenter(*sandbox, logName,
                                                  msiexec(action, package, logName));
  }

  std::string log(const std::string& name) const { return sandbox->path(name + ".log"); }
  std::vector<std::string> logLines(const std::string& name) const {
    return testing_support::linesOf(log(name));
  }
  bool exists(const std::string& relative) const { return sandbox->exists(relative); }
  std::string installedHelper() const { return sandbox->path(InstallFolder + "\\tvsweep.exe"); }
  std::string helperVersion() const { return testing_support::fileVersion(installedHelper()); }
  // Which stop ran, before Windows Installer's check of the files in use: the installed helper
  // (found by its component, the search's result naming it) or the package's own copy.
  void expectStopBy(const std::string& logName, bool installedHelperStops) const {
    SCOPED_TRACE(logName);
    auto lines = logLines(logName);
    const char* ran = installedHelperStops ? "StopWithInstalledHelper" : "StopControlCenter";
    const char* skipped = installedHelperStops ? "StopControlCenter" : "StopWithInstalledHelper";
    EXPECT_LT(actionStart(lines, "AppSearch"), actionStart(lines, ran));
    EXPECT_LT(actionStart(lines, ran), actionStart(lines, "InstallValidate"));
    EXPECT_LT(actionStart(lines, "InstallValidate"), lines.size());
    EXPECT_EQ(actionStart(lines, skipped), lines.size()) << skipped << " ran too";
    EXPECT_EQ(finalProperty(lines, "INSTALLEDHELPER"),
              installedHelperStops ? installedHelper() : std::string());
  }
  void laySampleEntries() const {
    testing_support::layStartMenuEntries(sandbox->path("menu"));
    testing_support::layProgramFilesEntries(sandbox->path(ProgramFilesX86));
    sandbox->makeFile(ServerLog);
  }
  bool sampleEntriesGone() const {
    return testing_support::filesBelow(*sandbox, "menu").empty() &&
           testing_support::filesBelow(*sandbox, ProgramFilesX86).empty() &&
           !exists(ProgramFilesX86 + "\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm");
  }

  static inline const std::string ServerLog = InstallFolder + "\\bin\\TvServer.log";
  static inline const std::string Library = InstallFolder + "\\bin\\VeskaroTvTrigger32.dll";
  std::optional<testing_support::Sandbox> sandbox;
  std::optional<testing_support::SuiteFolders> suiteFolders;
};

TEST_F(MsiTest, InstallsUpgradesAndUninstallsInAFolderWithAComma) {
  // A first install has no installed helper: the package's own copy stops the stand-in.
  ASSERT_TRUE(stops("/i", "msi-1", "install"));
  EXPECT_EQ(helperVersion(), HELPER_VERSION);
  expectStopBy("install", false);
  auto installLog = logLines("install");
  EXPECT_LT(actionStart(installLog, "InstallValidate"), actionStart(installLog, "InstallFiles"));
  EXPECT_LT(actionStart(installLog, "InstallFiles"), installLog.size());
  EXPECT_EQ(actionStart(installLog, "CleanUpSuite"), installLog.size()) << "ran on an install";

  laySampleEntries();
  // Wine removes the old version without UPGRADINGPRODUCTCODE, so its clean-up would run (see
  // TheRemovalByAMajorUpgradeDoesNotCleanUp): the upgrade is checked up to the new version's
  // files, and the removal of version 1 as Windows runs it, below.
  // The upgrade's stop runs version 1's helper where it is installed.
  ASSERT_TRUE(stops("/i", "msi-2", "upgrade"));
  expectStopBy("upgrade", true);
  EXPECT_TRUE(installed("msi-2"));
  // A major upgrade: the next release's product version is higher, so the old product is removed
  // and one is left registered.
  EXPECT_EQ(property("msi-1", "ProductVersion"), productVersionFor(HELPER_VERSION));
  EXPECT_EQ(property("msi-2", "ProductVersion"), productVersionFor(NEXT_HELPER_VERSION));
  EXPECT_EQ(installedProductsNamedAs("msi-2"), std::vector<std::string>{productCode("msi-2")});
  EXPECT_EQ(helperVersion(), NEXT_HELPER_VERSION) << "the new helper did not replace the old one";
  auto upgradeLog = logLines("upgrade");
  EXPECT_LT(actionStart(upgradeLog, "InstallFinalize"),
            actionStart(upgradeLog, "RemoveExistingProducts"));
  EXPECT_LT(actionStart(upgradeLog, "RemoveExistingProducts"), upgradeLog.size());

  laySampleEntries();
  ASSERT_TRUE(stops("/x", "msi-2", "uninstall"));
  expectStopBy("uninstall", true);
  EXPECT_FALSE(installed("msi-2"));
  // The clean-up ran the installed tvsweep.exe, so RemoveFiles had not yet removed it, and the
  // log went from a folder with a comma.
  EXPECT_TRUE(sampleEntriesGone());
  EXPECT_FALSE(exists(ServerLog));
  EXPECT_FALSE(exists(InstallFolder + "\\tvsweep.exe"));
  auto uninstallLog = logLines("uninstall");
  std::size_t cleanUp = actionStart(uninstallLog, "CleanUpSuite");
  EXPECT_LT(actionStart(uninstallLog, "StopWithInstalledHelper"), cleanUp);
  EXPECT_LT(cleanUp, actionStart(uninstallLog, "DeleteServerLog"));
  EXPECT_LT(actionStart(uninstallLog, "DeleteServerLog"), actionStart(uninstallLog, "RemoveFiles"));
  EXPECT_LT(actionStart(uninstallLog, "RemoveFiles"), uninstallLog.size());
}

// Wine's msiexec ignores the exit code of a deferred EXE action even without "ignore" (measured:
// Return="check" and exit code 1 still end the uninstall with 0), and it ignores Impersonate. So
// what Windows reads is checked in the package itself: the flags of the four actions.
TEST(MsiPackageTest, TheStopsAreImmediateAndTheCleanUpDeferredAndElevatedAllIgnoringTheExitCode) {
  constexpr int Continue = msidbCustomActionTypeContinue;
  constexpr int Deferred = msidbCustomActionTypeInScript;
  constexpr int NoImpersonate = msidbCustomActionTypeNoImpersonate;
  struct Row {
    const char* action;
    int source;  // what the action runs
    bool deferredAndElevated;
  };
  for (const Row& row :
       {Row{"StopWithInstalledHelper", msidbCustomActionTypeExe | msidbCustomActionTypeProperty,
            false},
        Row{"StopControlCenter", msidbCustomActionTypeExe | msidbCustomActionTypeBinaryData, false},
        Row{"CleanUpSuite", msidbCustomActionTypeExe | msidbCustomActionTypeSourceFile, true},
        Row{"DeleteServerLog", msidbCustomActionTypeExe | msidbCustomActionTypeDirectory, true}}) {
    for (const char* package : Packages) {
      SCOPED_TRACE(std::string(package) + " " + row.action);
      int type = customActionType(package, row.action);
      ASSERT_GE(type, 0);
      EXPECT_EQ(type & 0x3F, row.source);
      EXPECT_EQ(type & Continue, Continue);
      EXPECT_EQ((type & Deferred) != 0, row.deferredAndElevated);
      EXPECT_EQ((type & NoImpersonate) != 0, row.deferredAndElevated);
      // Run at once and waited for: neither asynchronous nor a rollback or commit action.
      EXPECT_EQ(type & (msidbCustomActionTypeAsync | msidbCustomActionTypeRollback |
                        msidbCustomActionTypeCommit),
                0);
    }
  }
}

// The search finds an installed helper only where its file is: one that has gone (removed by hand,
// or by a virus scanner) is never started, and the package's own copy stops the stand-in instead.
TEST_F(MsiTest, AnInstalledHelperWhoseFileHasGoneIsNotStarted) {
  ASSERT_EQ(run("/i", "msi-1"), 0u);
  const bool deleted = DeleteFileA(installedHelper().c_str());
  const DWORD error = GetLastError();
  ASSERT_TRUE(deleted) << "error " << error << ", "
                       << (testing_support::pathExists(installedHelper()) ? "the file is there"
                                                                          : "no such file");

  ASSERT_TRUE(stops("/i", "msi-2", "upgrade"));
  expectStopBy("upgrade", false);
  EXPECT_EQ(helperVersion(), NEXT_HELPER_VERSION);
  EXPECT_EQ(run("/x", "msi-2"), 0u);
}

// Under Wine this shows only that the rest of the uninstall goes on (see MsiPackageTest for the
// flag Windows reads); on a disposable Windows machine it shows the whole behaviour.
TEST_F(MsiTest, AFailingCleanUpDoesNotRollTheUninstallBack) {
  // This package's clean-up runs "tvsweep.exe /q", which ends with exit code 1.
  ASSERT_EQ(run("/i", "msi-failing-cleanup"), 0u);
  ASSERT_TRUE(installed("msi-failing-cleanup"));
  laySampleEntries();

  EXPECT_EQ(run("/x", "msi-failing-cleanup", "uninstall"), 0u);
  EXPECT_FALSE(exists(InstallFolder + "\\tvsweep.exe"));
  EXPECT_FALSE(installed("msi-failing-cleanup"));
  auto uninstallLog = logLines("uninstall");
  EXPECT_LT(actionStart(uninstallLog, "CleanUpSuite"), uninstallLog.size());
  // The failed clean-up removed nothing of the samples; the log's delete still ran.
  EXPECT_TRUE(exists(ProgramFilesX86 + "\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\res"));
  EXPECT_FALSE(exists(ServerLog));
}

// On Windows, the removal of the old version that a major upgrade starts (RemoveExistingProducts,
// here after the new version's InstallFinalize) has UPGRADINGPRODUCTCODE set to the new product's
// code (documented); a clean-up run then would delete the library and shortcuts the new version
// has just laid. Wine's RemoveExistingProducts removes the old version without setting it, so the
// clean-up runs there (measured: the library, the shortcut and the samples went): the test removes
// version 1 as Windows does, with the property given on the command line.
TEST_F(MsiTest, TheRemovalByAMajorUpgradeDoesNotCleanUp) {
  ASSERT_EQ(run("/i", "msi-1"), 0u);
  laySampleEntries();

  ASSERT_TRUE(testing_support::stopsTheControlCenter(
      *sandbox, "removal",
      msiexec("/x", "msi-1", "removal", " UPGRADINGPRODUCTCODE=" + productCode("msi-2"))));
  EXPECT_FALSE(installed("msi-1"));
  expectStopBy("removal", true);
  auto removalLog = logLines("removal");
  EXPECT_EQ(actionStart(removalLog, "CleanUpSuite"), removalLog.size()) << "the clean-up ran";
  EXPECT_EQ(actionStart(removalLog, "DeleteServerLog"), removalLog.size()) << "the delete ran";
  EXPECT_TRUE(exists(Library));
  EXPECT_TRUE(exists(ServerLog));
  EXPECT_TRUE(exists("menu\\Morvelle\\Help\\QOLM Help (English).lnk"));
  EXPECT_TRUE(exists("menu\\Tarvisk\\Tarvisk Web Administration.lnk"));
}

}  // namespace
