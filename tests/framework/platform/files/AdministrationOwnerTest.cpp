// Whose links and folders the delete's walk trusts: the owners, and the access lists as
// GetSecurityInfo hands them out, made here from their text. Wine owns every file by its user and
// checks no access, so the real links of the e2e tests never reach these checks.

#include "framework/platform/files/AdministrationOwner.h"

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <cstdint>
#include <vector>

namespace {

TEST(AdministrationOwnerTest, SystemTrustedInstallerAndTheAdministratorsGroupOnly) {
  struct Row {
    const char* what;
    std::uint64_t authority;
    std::vector<std::uint32_t> subAuthorities;
    bool administration;
  };
  const Row rows[] = {
      {"SYSTEM", 5, {18}, true},
      {"Administrators", 5, {32, 544}, true},
      {"TrustedInstaller",
       5,
       {80, 956008885, 3418522649, 1831038044, 1853292631, 2271478464},
       true},
      {"Users", 5, {32, 545}, false},
      {"an administrator's own account", 5, {21, 1, 2, 3, 500}, false},
      {"Wine's user", 5, {21, 0, 0, 0, 1000}, false},
      {"another authority", 1, {18}, false},
      {"another service", 5, {80, 1}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vsk::isAdministrationSid(row.authority, row.subAuthorities), row.administration);
  }
}

// Whether an access list grants the rights of the row to anyone but the administration.
bool onlyAdministrationIn(const wchar_t* descriptorText, std::uint32_t rights) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptorText, SDDL_REVISION_1,
                                                                   &descriptor, nullptr));
  const vsk::LocalMemory held(descriptor);
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL list = nullptr;
  EXPECT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted));
  EXPECT_TRUE(present);
  return vsk::onlyAdministrationMay(list, rights);
}

// Whoever may write a link may aim it anywhere, whoever owns it: FSCTL_SET_REPARSE_POINT asks
// only for write access to the data or the attributes; whoever may take it over or change its
// list may grant himself that; whoever may delete it may move it onto the way of another name.
TEST(AdministrationOwnerTest, ALinkOthersMayRewriteReOwnOrMoveIsNoAdministrationsLink) {
  struct Row {
    const char* what;
    const wchar_t* descriptor;  // SDDL
    bool onlyAdministration;
  };
  const Row rows[] = {
      {"SYSTEM and Administrators full, Users read",
       L"D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x1200a9;;;BU)", true},
      {"TrustedInstaller full, Everyone read",
       L"D:P(A;;FA;;;S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464)(A;;FR;;;WD)",
       true},
      {"Users write only to new objects", L"D:P(A;;FA;;;SY)(A;OICIIO;FA;;;BU)", true},
      {"Users denied, not allowed", L"D:P(D;;FA;;;BU)(A;;FA;;;SY)", true},
      {"an empty list: no one", L"D:P", true},
      {"Authenticated Users modify, as below a drive's root",
       L"D:(A;;FA;;;SY)(A;;FA;;;BA)(A;ID;0x1301bf;;;AU)", false},
      {"Users write the data", L"D:P(A;;FA;;;SY)(A;;0x2;;;BU)", false},
      {"Users write the attributes", L"D:P(A;;FA;;;SY)(A;;0x100;;;BU)", false},
      {"Users take ownership", L"D:P(A;;FA;;;SY)(A;;WO;;;BU)", false},
      {"Users delete it, so move it", L"D:P(A;;FA;;;SY)(A;;SD;;;BU)", false},
      {"Everyone changes the list", L"D:P(A;;FA;;;SY)(A;;WD;;;WD)", false},
      {"a user's account writes", L"D:P(A;;FA;;;SY)(A;;FW;;;S-1-5-21-1-2-3-1001)", false},
      {"Users all, generically", L"D:P(A;;GA;;;BU)", false},
      {"Users write, generically", L"D:P(A;;GW;;;BU)", false},
      {"the owner's rights", L"D:P(A;;FA;;;OW)", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(onlyAdministrationIn(row.descriptor, vsk::LinkChangeRights), row.onlyAdministration);
  }
  // No list at all lets everyone in.
  EXPECT_FALSE(vsk::onlyAdministrationMay(nullptr, vsk::LinkChangeRights));
}

// A link stands where its administrator put it only while no one else may add an entry to its
// folder (a link moved in from elsewhere), remove one (a link moved out), or move the folder.
TEST(AdministrationOwnerTest, AFolderOthersMayAddToOrRemoveFromHoldsNoTrustedLink) {
  struct Row {
    const char* what;
    const wchar_t* descriptor;  // SDDL
    bool onlyAdministration;
  };
  const Row rows[] = {
      {"Program Files: Users read and cross", L"D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x1200a9;;;BU)",
       true},
      {"Users may write the files it holds, not the folder",
       L"D:P(A;;FA;;;SY)(A;OICIIO;FA;;;BU)(A;;0x1200a9;;;BU)", true},
      {"a drive's root: Authenticated Users create folders", L"D:P(A;;FA;;;SY)(A;;0x4;;;AU)",
       false},
      {"Users create files", L"D:P(A;;FA;;;SY)(A;;0x2;;;BU)", false},
      {"Users delete entries", L"D:P(A;;FA;;;SY)(A;;0x40;;;BU)", false},
      {"Users delete the folder, so move it", L"D:P(A;;FA;;;SY)(A;;SD;;;BU)", false},
      {"Users change the list", L"D:P(A;;FA;;;SY)(A;;WD;;;BU)", false},
      {"Users take ownership", L"D:P(A;;FA;;;SY)(A;;WO;;;BU)", false},
      {"Users write, generically", L"D:P(A;;FA;;;SY)(A;;GW;;;BU)", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(onlyAdministrationIn(row.descriptor, vsk::FolderEntryChangeRights),
              row.onlyAdministration);
  }
}

}  // namespace
