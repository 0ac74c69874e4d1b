// The delete's walk over a file tree that stands in for the system's, through the walk's root
// seam. Wine cannot show what these rows rest on: it opens every link's target even when asked
// for the reparse point itself, lists a link to a file as a plain file, has no junctions, mount
// points or reparse data, and owns every file and link by the Wine user's own account. Here a link
// opens as itself, as on Windows, with the owner and target the row gives. The real walk runs
// end to end in tests/e2e/NamedObjectTest.cpp.

#include "framework/platform/files/DeleteWalk.h"

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/files/AdministrationOwner.h"
#include "framework/platform/files/ReparseData.h"
#include "tests/support/ScopedReplacement.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using vsk::DeleteKind;
using vsk::DeleteOutcome;

struct Node {
  std::wstring name;
  std::uint64_t id = 0;
  std::uint32_t attributes = FILE_ATTRIBUTE_ARCHIVE;
  std::uint32_t tag = 0;
  // Owned by SYSTEM, TrustedInstaller or the Administrators group, and writable by them alone.
  bool administrationOwned = false;
  vsk::LinkTarget target;
  // Where an open of this link arrives when the system follows it (Wine) instead of opening it.
  Node* followedTo = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  bool deleted = false;
  // The id the listing gives in place of the file's own: 0 where the file system has no file ids
  // (some network and user-mode ones), all ones for a file whose id does not fit 64 bits (ReFS).
  std::optional<std::uint64_t> listedId;

  Node* child(std::wstring_view wanted) {
    for (auto& node : children)
      if (!node->deleted && _wcsnicmp(node->name.c_str(), wanted.data(), wanted.size()) == 0 &&
          node->name.size() == wanted.size())
        return node.get();
    return nullptr;
  }
};

std::map<std::wstring, Node*> roots;
std::vector<std::wstring> rootsOpened;

class FakeObject final : public vsk::WalkObject {
 public:
  explicit FakeObject(Node* node) : node(node) {}
  vsk::SystemResult<vsk::WalkEntry> entry(std::wstring_view name) override {
    Node* found = node->child(name);
    if (found == nullptr) return {{}, ERROR_FILE_NOT_FOUND};
    return {{found->listedId.value_or(found->id), found->attributes, found->tag},
            vsk::NoSystemError};
  }
  vsk::SystemResult<std::unique_ptr<vsk::WalkObject>> open(std::wstring_view name,
                                                           vsk::WalkAccess) override {
    Node* found = name.empty() ? node : node->child(name);
    if (found == nullptr) return {nullptr, ERROR_FILE_NOT_FOUND};
    if (found->followedTo != nullptr) found = found->followedTo;
    return {std::make_unique<FakeObject>(found), vsk::NoSystemError};
  }
  vsk::SystemResult<vsk::WalkIdentity> identity() override {
    return {{true, node->id, node->attributes, node->tag}, vsk::NoSystemError};
  }
  vsk::SystemResult<bool> ownedAndWritableOnlyByAdministration() override {
    return {node->administrationOwned, vsk::NoSystemError};
  }
  vsk::SystemResult<vsk::LinkTarget> linkTarget() override {
    if (node->tag == 0) return {{}, ERROR_NOT_A_REPARSE_POINT};
    return {node->target, vsk::NoSystemError};
  }
  vsk::SystemError markForDeletion() override {
    for (auto& child : node->children)
      if (!child->deleted) return ERROR_DIR_NOT_EMPTY;
    node->deleted = true;
    return vsk::NoSystemError;
  }

 private:
  Node* node;
};

vsk::SystemResult<std::unique_ptr<vsk::WalkObject>> openFakeRoot(const std::wstring& name) {
  rootsOpened.push_back(name);
  const auto found = roots.find(name);
  if (found == roots.end()) return {nullptr, ERROR_PATH_NOT_FOUND};
  return {std::make_unique<FakeObject>(found->second), vsk::NoSystemError};
}

constexpr std::uint32_t Folder = FILE_ATTRIBUTE_DIRECTORY;
constexpr std::uint32_t Reparse = FILE_ATTRIBUTE_REPARSE_POINT;

Node rootNode(std::uint64_t id) {
  Node node;
  node.id = id;
  node.attributes = FILE_ATTRIBUTE_DIRECTORY;
  return node;
}

class DeleteWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    roots.clear();
    rootsOpened.clear();
    roots[L"\\??\\C:\\"] = &driveC;
    roots[L"\\??\\D:\\"] = &driveD;
    roots[L"\\??\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\"] = &volume;
  }

  Node* add(Node* parent, const wchar_t* name, std::uint32_t attributes = FILE_ATTRIBUTE_ARCHIVE) {
    auto node = std::make_unique<Node>();
    node->name = name;
    node->id = ++lastId;
    node->attributes = attributes;
    parent->children.push_back(std::move(node));
    return parent->children.back().get();
  }
  Node* folder(Node* parent, const wchar_t* name) { return add(parent, name, Folder); }
  Node* link(Node* parent, const wchar_t* name, std::uint32_t tag, const wchar_t* target,
             bool relative, bool administrationOwned, std::uint32_t attributes = Folder) {
    Node* node = add(parent, name, attributes | Reparse);
    node->tag = tag;
    node->target = {target, relative};
    node->administrationOwned = administrationOwned;
    return node;
  }

  testing_support::ScopedReplacement<vsk::OpenWalkRoot> root{vsk::replaceWalkRoot, openFakeRoot};
  std::uint64_t lastId = 100;
  Node driveC = rootNode(1);
  Node driveD = rootNode(2);
  Node volume = rootNode(3);
};

// Program Files moved to D: by an administrator, a junction left in its place; Start menu
// folders and a volume mounted in a folder alike.
TEST_F(DeleteWalkTest, ALinkOnTheWayIsFollowedOnlyWhenNoOrdinaryUserCanHaveMadeIt) {
  struct Row {
    const char* what;
    std::uint32_t tag;
    const wchar_t* target;
    bool relative;
    bool administrationOwned;
    DeleteOutcome outcome;
  };
  const Row rows[] = {
      {"a junction an administrator left", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\Moved", false,
       true, DeleteOutcome::Deleted},
      {"a directory link of SYSTEM's", IO_REPARSE_TAG_SYMLINK, L"\\\\?\\D:\\Moved", false, true,
       DeleteOutcome::Deleted},
      {"a relative directory link", IO_REPARSE_TAG_SYMLINK, L"..\\..\\D-copy\\Moved", true, true,
       DeleteOutcome::Missing},
      {"a volume mounted in the folder", IO_REPARSE_TAG_MOUNT_POINT,
       L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\", false, true,
       DeleteOutcome::Deleted},
      {"a junction an ordinary user made", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\Moved", false,
       false, DeleteOutcome::Refused},
      {"a link that leads into a pipe", IO_REPARSE_TAG_SYMLINK, L"\\\\?\\pipe\\x", false, true,
       DeleteOutcome::Refused},
      {"a relative link that climbs above its root", IO_REPARSE_TAG_SYMLINK, L"..\\..\\..\\x", true,
       true, DeleteOutcome::Refused},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    driveC.children.clear();
    driveD.children.clear();
    volume.children.clear();
    Node* vendor = folder(folder(&driveC, L"Program Files (x86)"), L"VESKARO");
    link(vendor, L"Morvelle", row.tag, row.target, row.relative, row.administrationOwned);
    Node* inD = add(folder(&driveD, L"Moved"), L"a.dll");
    Node* inVolume = add(&volume, L"a.dll");

    const vsk::DeleteResult result =
        vsk::walkAndDelete(L"C:\\Program Files (x86)\\VESKARO\\Morvelle\\a.dll", DeleteKind::File);
    EXPECT_EQ(result.outcome, row.outcome);
    // What the link leads to goes only when the link was followed.
    EXPECT_EQ(inD->deleted || inVolume->deleted, row.outcome == DeleteOutcome::Deleted);
  }
}

TEST_F(DeleteWalkTest, ALinkNamedLastIsDeletedAsTheLinkOrRefusedWhereTheSystemFollowsIt) {
  Node* keep = add(folder(&driveD, L"keep"), L"data.log");
  Node* keptFolder = folder(&driveD, L"empty");
  Node* work = folder(&driveC, L"work");
  Node* fileLink = link(work, L"x.log", IO_REPARSE_TAG_SYMLINK, L"\\\\?\\D:\\keep\\data.log", false,
                        false, FILE_ATTRIBUTE_ARCHIVE);
  Node* junction =
      link(work, L"res", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\empty", false, false);
  // Wine's link: listed with the attribute and no tag; its open reaches the target.
  Node* followed = link(work, L"logs", 0, L"", false, false);
  followed->followedTo = keptFolder;

  EXPECT_EQ(vsk::walkAndDelete(L"C:\\work\\x.log", DeleteKind::File).outcome,
            DeleteOutcome::Deleted);
  EXPECT_TRUE(fileLink->deleted);
  EXPECT_EQ(vsk::walkAndDelete(L"C:\\work\\res", DeleteKind::Folder).outcome,
            DeleteOutcome::Deleted);
  EXPECT_TRUE(junction->deleted);
  EXPECT_EQ(vsk::walkAndDelete(L"C:\\work\\logs", DeleteKind::Folder).outcome,
            DeleteOutcome::Refused);
  EXPECT_FALSE(followed->deleted);
  EXPECT_FALSE(keep->deleted);
  EXPECT_FALSE(keptFolder->deleted);
}

TEST_F(DeleteWalkTest, LinksInALoopEndAtTheBound) {
  // C:\a is a link to C:\a: every walk meets it again.
  link(&driveC, L"a", IO_REPARSE_TAG_SYMLINK, L"\\\\?\\C:\\a", false, true);
  EXPECT_EQ(vsk::walkAndDelete(L"C:\\a\\x.log", DeleteKind::File).outcome, DeleteOutcome::Refused);
  EXPECT_EQ(rootsOpened.size(), std::size_t{vsk::MostLinksFollowed + 1});
}

// The object an open reaches must be the entry its folder listed: a swap between the listing and
// the open is refused, whatever the names say.
TEST_F(DeleteWalkTest, AnObjectThatIsNotTheEntryListedIsRefused) {
  Node* logs = folder(&driveC, L"logs");
  Node* other = folder(&driveC, L"other");
  Node* theirs = add(other, L"x.log");
  // An open that arrives elsewhere, as a folder swapped between listing and open does.
  logs->followedTo = other;
  EXPECT_EQ(vsk::walkAndDelete(L"C:\\logs\\x.log", DeleteKind::File).outcome,
            DeleteOutcome::Refused);
  EXPECT_FALSE(theirs->deleted);
}

// No final path is read, nor is any name compared: a file system that cannot give one, or that
// lists an entry without a file id it can vouch for, deletes like any other; a link there is
// still one. A listed id of 0 or of all ones means none and is to be ignored (MS-FSCC 2.1.9).
TEST_F(DeleteWalkTest, AFileSystemWithoutIdsInItsListingsStillDeletesAndStillRefusesALink) {
  for (const std::uint64_t noId : {std::uint64_t{0}, ~std::uint64_t{0}}) {
    SCOPED_TRACE(noId);
    driveC.children.clear();
    driveD.children.clear();
    Node* share = folder(&driveC, L"share");
    Node* file = add(share, L"x.log");
    Node* planted = link(share, L"logs", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\", false, false);
    Node* theirs = add(&driveD, L"x.log");
    for (Node* node : {share, file, planted}) node->listedId = noId;
    EXPECT_EQ(vsk::walkAndDelete(L"C:\\share\\x.log", DeleteKind::File).outcome,
              DeleteOutcome::Deleted);
    EXPECT_TRUE(file->deleted);
    EXPECT_EQ(vsk::walkAndDelete(L"C:\\share\\logs\\x.log", DeleteKind::File).outcome,
              DeleteOutcome::Refused);
    EXPECT_FALSE(theirs->deleted);
  }
}

// Nothing is opened for a name that is no disk object, nor for a "\\?\" name no entry can have.
TEST_F(DeleteWalkTest, NamesThatNameNoDiskObjectOpenNothing) {
  struct Row {
    const wchar_t* path;
    DeleteOutcome outcome;
  };
  const Row rows[] = {
      {L"\\\\.\\pipe\\x", DeleteOutcome::Refused},
      {L"\\\\?\\GLOBALROOT\\Device\\NamedPipe\\x", DeleteOutcome::Refused},
      {L"\\\\.\\CON", DeleteOutcome::Refused},
      {L"\\\\srv\\pipe\\x", DeleteOutcome::Refused},
      {L"\\\\?\\C:\\work\\..\\x.log", DeleteOutcome::Missing},
      {L"\\\\?\\C:\\work\\\\x.log", DeleteOutcome::Missing},
      {L"\\\\?\\C:\\*.log", DeleteOutcome::Missing},
      {L"C:\\x.log\\", DeleteOutcome::Missing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.path)));
    rootsOpened.clear();
    EXPECT_EQ(vsk::walkAndDelete(row.path, DeleteKind::File).outcome, row.outcome);
    EXPECT_TRUE(rootsOpened.empty());
  }
}

// A clean-up walks each folder once: a later delete starts at the folder an earlier one checked,
// opened again through the handle kept, and whatever stands below it is checked as before.
TEST_F(DeleteWalkTest, ASeriesOfDeletesStartsAtTheFoldersItCheckedAndChecksTheRest) {
  Node* menu = folder(folder(&driveC, L"ProgramData"), L"Menu");
  Node* first = add(menu, L"a.lnk");
  Node* second = add(menu, L"b.lnk");
  Node* keep = add(folder(&driveD, L"keep"), L"c.lnk");
  link(menu, L"Tarvisk", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\keep", false, false);
  vsk::WalkedFolders walked;
  for (const wchar_t* path : {L"C:\\ProgramData\\Menu\\a.lnk", L"C:\\ProgramData\\Menu\\b.lnk"})
    EXPECT_EQ(vsk::walkAndDelete(path, DeleteKind::File, &walked).outcome, DeleteOutcome::Deleted);
  EXPECT_TRUE(first->deleted && second->deleted);
  EXPECT_EQ(rootsOpened.size(), 1u);
  EXPECT_EQ(vsk::walkAndDelete(L"C:\\ProgramData\\Menu\\Tarvisk\\c.lnk", DeleteKind::File, &walked)
                .outcome,
            DeleteOutcome::Refused);
  EXPECT_FALSE(keep->deleted);
  EXPECT_EQ(rootsOpened.size(), 1u);
}

// What a link's reparse data says, as FSCTL_GET_REPARSE_POINT hands it out.
std::vector<unsigned char> reparseData(std::uint32_t tag, const std::wstring& substitute,
                                       std::uint32_t flags) {
  const bool symlink = tag == IO_REPARSE_TAG_SYMLINK;
  const std::size_t names = substitute.size() * sizeof(wchar_t);
  const std::size_t fields = 8 + (symlink ? 4 : 0);
  std::vector<unsigned char> data(8 + fields + names);
  auto put16 = [&](std::size_t at, std::size_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    std::memcpy(&data[at], &v, 2);
  };
  std::memcpy(&data[0], &tag, 4);
  put16(4, fields + names);
  put16(8, 0);       // substitute name offset
  put16(10, names);  // and length
  if (symlink) std::memcpy(&data[16], &flags, 4);
  std::memcpy(&data[8 + fields], substitute.data(), names);
  return data;
}

TEST(ReparseDataTest, TheTargetComesFromTheSubstituteNameOfAJunctionOrASymbolicLink) {
  struct Row {
    const char* what;
    std::uint32_t tag;
    const wchar_t* substitute;
    std::uint32_t flags;
    bool found;
    const wchar_t* target;
    bool relative;
  };
  const Row rows[] = {
      {"junction", IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\D:\\Moved", 0, true, L"\\\\?\\D:\\Moved",
       false},
      {"mount point", IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\Volume{1}\\", 0, true,
       L"\\\\?\\Volume{1}\\", false},
      {"absolute symbolic link", IO_REPARSE_TAG_SYMLINK, L"\\??\\UNC\\srv\\s", 0, true,
       L"\\\\?\\UNC\\srv\\s", false},
      {"relative symbolic link", IO_REPARSE_TAG_SYMLINK, L"..\\x", 1, true, L"..\\x", true},
      {"a device path", IO_REPARSE_TAG_SYMLINK, L"\\Device\\NamedPipe\\x", 0, false, L"", false},
      {"another tag", IO_REPARSE_TAG_DEDUP, L"\\??\\D:\\x", 0, false, L"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<unsigned char> data = reparseData(row.tag, row.substitute, row.flags);
    const std::optional<vsk::LinkTarget> target = vsk::linkTargetOf(data.data(), data.size());
    ASSERT_EQ(target.has_value(), row.found);
    if (!target) continue;
    EXPECT_EQ(target->path, row.target);
    EXPECT_EQ(target->relative, row.relative);
    // Cut short, the same data says nothing.
    EXPECT_FALSE(vsk::linkTargetOf(data.data(), data.size() - 2).has_value());
  }
}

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

// Whoever may write a link may aim it anywhere, whoever owns it: FSCTL_SET_REPARSE_POINT asks
// only for write access to the data or the attributes. Wine owns every file by its user, so the
// real links of the e2e tests never reach this check; the lists here are real ones, as
// GetSecurityInfo hands them out.
TEST(AdministrationOwnerTest, ALinkOthersMayRewriteIsNoAdministrationsLink) {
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
      {"Users write the attributes", L"D:P(A;;FA;;;SY)(A;;0x100;;;BU)", false},
      {"Everyone changes the list", L"D:P(A;;FA;;;SY)(A;;WD;;;WD)", false},
      {"a user's account writes", L"D:P(A;;FA;;;SY)(A;;FW;;;S-1-5-21-1-2-3-1001)", false},
      {"Users all, generically", L"D:P(A;;GA;;;BU)", false},
      {"the owner's rights", L"D:P(A;;FA;;;OW)", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        row.descriptor, SDDL_REVISION_1, &descriptor, nullptr));
    const vsk::LocalMemory held(descriptor);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted));
    ASSERT_TRUE(present);
    EXPECT_EQ(vsk::onlyAdministrationMayRewrite(list), row.onlyAdministration);
  }
  // No list at all lets everyone in.
  EXPECT_FALSE(vsk::onlyAdministrationMayRewrite(nullptr));
}

}  // namespace
