// The delete's walk over a file tree that stands in for the system's, given to the walk as its file
// system. Wine cannot show what these rows rest on: it opens every link's target even when asked
// for the reparse point itself, lists a link to a file as a plain file, has no junctions, mount
// points or reparse data, owns every file and link by the Wine user's own account, checks no
// access (every folder may be listed), has no oplocks, no shares or removable media of its own
// kind, and no 128-bit file ids that differ from the 64-bit ones. Here a link opens as itself, as
// on Windows, with the owner, volume and target the row gives. The real walk runs end to end in
// tests/e2e/NamedObjectTest.cpp, and its system side in SystemWalkTest.cpp.

#include "framework/platform/files/DeleteWalk.h"

#include "framework/platform/core/Win.h"
#include "framework/platform/files/NtFileApi.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using vsk::DeleteKind;
using vsk::DeleteOutcome;

using vsk::FileId;

struct Node {
  std::wstring name;
  FileId id;
  std::uint32_t attributes = FILE_ATTRIBUTE_ARCHIVE;
  std::uint32_t tag = 0;
  // Owned by SYSTEM, TrustedInstaller or the Administrators group, and changeable by them alone.
  bool administrationOwned = false;
  // A folder whose entries someone else may add or remove.
  bool othersChangeEntries = false;
  // A folder that may be crossed but not listed.
  bool unlistable = false;
  // On a share or on removable media: owners and permissions from another machine.
  bool foreignVolume = false;
  // An open of it meets another program's oplock being broken.
  bool oplockBreaking = false;
  // Not a disk object (a device), for a root.
  bool device = false;
  vsk::LinkTarget target;
  // Where an open of this link arrives when the system follows it (Wine) instead of opening it.
  Node* followedTo = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  bool deleted = false;
  // The id the listing gives in place of the file's own.
  std::optional<FileId> listedId;

  Node* child(std::wstring_view wanted) {
    for (auto& node : children)
      if (!node->deleted && _wcsnicmp(node->name.c_str(), wanted.data(), wanted.size()) == 0 &&
          node->name.size() == wanted.size())
        return node.get();
    return nullptr;
  }
};

// The opens for deletion, which a name of the wrong kind never gets to: opening a folder with
// delete access breaks its holders' oplocks and counts against its sharing.
int deleteOpens = 0;

class FakeObject final : public vsk::WalkObject {
 public:
  explicit FakeObject(Node* node) : node(node) {}
  vsk::SystemResult<vsk::WalkEntry> entry(std::wstring_view name) override {
    if (node->unlistable) return {{}, ERROR_ACCESS_DENIED};
    Node* found = node->child(name);
    if (found == nullptr) return {{}, ERROR_FILE_NOT_FOUND};
    return {{found->listedId.value_or(found->id), found->attributes, found->tag},
            vsk::NoSystemError};
  }
  vsk::SystemResult<std::unique_ptr<vsk::WalkObject>> open(std::wstring_view name,
                                                           vsk::WalkAccess access) override {
    if (access == vsk::WalkAccess::Delete) ++deleteOpens;
    Node* found = name.empty() ? node : node->child(name);
    if (found == nullptr) return {nullptr, ERROR_FILE_NOT_FOUND};
    if (found->oplockBreaking) return {nullptr, vsk::nt::OplockBreakInProgressError};
    if (found->followedTo != nullptr) found = found->followedTo;
    return {std::make_unique<FakeObject>(found), vsk::NoSystemError};
  }
  vsk::SystemResult<vsk::WalkIdentity> identity() override {
    return {{!node->device, node->id, node->attributes, node->tag}, vsk::NoSystemError};
  }
  vsk::SystemResult<bool> onLocalFixedVolume() override {
    return {!node->foreignVolume, vsk::NoSystemError};
  }
  vsk::SystemResult<bool> changeableOnlyByAdministration(vsk::WalkChange what) override {
    if (what == vsk::WalkChange::FolderEntries)
      return {!node->othersChangeEntries, vsk::NoSystemError};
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

class FakeFiles final : public vsk::WalkFileSystem {
 public:
  vsk::SystemResult<std::unique_ptr<vsk::WalkObject>> openRoot(const std::wstring& name) override {
    rootsOpened.push_back(name);
    const auto found = roots.find(name);
    if (found == roots.end()) return {nullptr, ERROR_PATH_NOT_FOUND};
    return {std::make_unique<FakeObject>(found->second), vsk::NoSystemError};
  }

  std::map<std::wstring, Node*> roots;
  std::vector<std::wstring> rootsOpened;
};

constexpr std::uint32_t Folder = FILE_ATTRIBUTE_DIRECTORY;
constexpr std::uint32_t Reparse = FILE_ATTRIBUTE_REPARSE_POINT;

Node rootNode(std::uint64_t id) {
  Node node;
  node.id = FileId::of64(id);
  node.attributes = FILE_ATTRIBUTE_DIRECTORY;
  return node;
}

class DeleteWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    deleteOpens = 0;
    files.roots[L"\\??\\C:\\"] = &driveC;
    files.roots[L"\\??\\D:\\"] = &driveD;
    files.roots[L"\\??\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\"] = &volume;
    files.roots[L"\\??\\E:\\"] = &device;
    device.device = true;
  }

  DeleteOutcome walk(std::wstring_view path, DeleteKind kind,
                     vsk::WalkedFolders* walked = nullptr) {
    return vsk::walkAndDelete(path, kind, files, walked).outcome;
  }

  Node* add(Node* parent, const wchar_t* name, std::uint32_t attributes = FILE_ATTRIBUTE_ARCHIVE) {
    auto node = std::make_unique<Node>();
    node->name = name;
    node->id = FileId::of64(++lastId);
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

  FakeFiles files;
  std::uint64_t lastId = 100;
  Node driveC = rootNode(1);
  Node driveD = rootNode(2);
  Node volume = rootNode(3);
  Node device = rootNode(4);
};

// Program Files moved to D: by an administrator, a junction left in its place; Start menu
// folders and a volume mounted in a folder alike. What the link and its folder allow, and the
// volume it lies on, are what the row gives: Wine has no links of an administrator's, no
// permissions it checks, and no shares or removable media that say so.
TEST_F(DeleteWalkTest, ALinkOnTheWayIsFollowedOnlyWhenNoOrdinaryUserCanHaveMadeOrMovedIt) {
  enum Place { LocalFolder, UsersAddEntries, OnAShare, OnRemovableMedia, Unlisted };
  struct Row {
    const char* what;
    std::uint32_t tag;
    const wchar_t* target;
    bool relative;
    bool administrationOwned;
    Place place;
    DeleteOutcome outcome;
  };
  const Row rows[] = {
      {"a junction an administrator left", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\Moved", false,
       true, LocalFolder, DeleteOutcome::Deleted},
      {"a directory link of SYSTEM's", IO_REPARSE_TAG_SYMLINK, L"\\\\?\\D:\\Moved", false, true,
       LocalFolder, DeleteOutcome::Deleted},
      {"a relative directory link", IO_REPARSE_TAG_SYMLINK, L"..\\..\\D-copy\\Moved", true, true,
       LocalFolder, DeleteOutcome::Missing},
      {"a volume mounted in the folder", IO_REPARSE_TAG_MOUNT_POINT,
       L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\", false, true, LocalFolder,
       DeleteOutcome::Deleted},
      {"an administrator's junction in a folder that may be crossed, not listed",
       IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\Moved", false, true, Unlisted,
       DeleteOutcome::Deleted},
      {"a junction an ordinary user made", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\Moved", false,
       false, LocalFolder, DeleteOutcome::Refused},
      {"an administrator's junction in a folder users may add to or remove from",
       IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\Moved", false, true, UsersAddEntries,
       DeleteOutcome::Refused},
      {"an administrator's junction on a share", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\Moved",
       false, true, OnAShare, DeleteOutcome::Refused},
      {"an administrator's symbolic link on removable media", IO_REPARSE_TAG_SYMLINK,
       L"\\\\?\\D:\\Moved", false, true, OnRemovableMedia, DeleteOutcome::Refused},
      {"a link that leads into a pipe", IO_REPARSE_TAG_SYMLINK, L"\\\\?\\pipe\\x", false, true,
       LocalFolder, DeleteOutcome::Refused},
      {"a relative link that climbs above its root", IO_REPARSE_TAG_SYMLINK, L"..\\..\\..\\x", true,
       true, LocalFolder, DeleteOutcome::Refused},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    driveC.children.clear();
    driveD.children.clear();
    volume.children.clear();
    Node* vendor = folder(folder(&driveC, L"Program Files (x86)"), L"VESKARO");
    Node* link =
        this->link(vendor, L"Morvelle", row.tag, row.target, row.relative, row.administrationOwned);
    vendor->othersChangeEntries = row.place == UsersAddEntries;
    vendor->unlistable = row.place == Unlisted;
    link->foreignVolume = row.place == OnAShare || row.place == OnRemovableMedia;
    Node* inD = add(folder(&driveD, L"Moved"), L"a.dll");
    Node* inVolume = add(&volume, L"a.dll");

    EXPECT_EQ(walk(L"C:\\Program Files (x86)\\VESKARO\\Morvelle\\a.dll", DeleteKind::File),
              row.outcome);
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

  EXPECT_EQ(walk(L"C:\\work\\x.log", DeleteKind::File), DeleteOutcome::Deleted);
  EXPECT_TRUE(fileLink->deleted);
  EXPECT_EQ(walk(L"C:\\work\\res", DeleteKind::Folder), DeleteOutcome::Deleted);
  EXPECT_TRUE(junction->deleted);
  EXPECT_EQ(walk(L"C:\\work\\logs", DeleteKind::Folder), DeleteOutcome::Refused);
  EXPECT_FALSE(followed->deleted);
  EXPECT_FALSE(keep->deleted);
  EXPECT_FALSE(keptFolder->deleted);
}

TEST_F(DeleteWalkTest, LinksInALoopEndAtTheBound) {
  // C:\a is a link to C:\a: every walk meets it again.
  link(&driveC, L"a", IO_REPARSE_TAG_SYMLINK, L"\\\\?\\C:\\a", false, true);
  EXPECT_EQ(walk(L"C:\\a\\x.log", DeleteKind::File), DeleteOutcome::Refused);
  EXPECT_EQ(files.rootsOpened.size(), std::size_t{vsk::MostLinksFollowed + 1});
}

// The object an open reaches must be the entry its folder listed: a swap between the listing and
// the open is refused, whatever the names say.
TEST_F(DeleteWalkTest, AnObjectThatIsNotTheEntryListedIsRefused) {
  Node* logs = folder(&driveC, L"logs");
  Node* other = folder(&driveC, L"other");
  Node* theirs = add(other, L"x.log");
  // An open that arrives elsewhere, as a folder swapped between listing and open does.
  logs->followedTo = other;
  EXPECT_EQ(walk(L"C:\\logs\\x.log", DeleteKind::File), DeleteOutcome::Refused);
  EXPECT_FALSE(theirs->deleted);
}

// No final path is read, nor is any name compared: a file system that cannot give one, or that
// lists an entry without a file id it can vouch for, deletes like any other; a link there is
// still one. A listed id of 0 or of all ones means none and is to be ignored (MS-FSCC 2.1.9). Ids
// of 128 bits are compared whole: on ReFS two files may share the lower half (Wine's ids never
// differ there).
TEST_F(DeleteWalkTest, FileIdsAreComparedWholeWhereTheFileSystemGivesThem) {
  struct Row {
    const char* what;
    std::optional<FileId> listed;  // for the folder on the way and for the file
    DeleteOutcome outcome;
  };
  const Row rows[] = {
      {"no ids in the listing (0)", FileId::of64(0), DeleteOutcome::Deleted},
      {"an id to be ignored (all ones)", FileId::of64(~std::uint64_t{0}), DeleteOutcome::Deleted},
      {"a 128-bit id to be ignored (all ones)", FileId::of128(~std::uint64_t{0}, ~std::uint64_t{0}),
       DeleteOutcome::Deleted},
      {"the same 128-bit id", std::nullopt, DeleteOutcome::Deleted},
      {"another file's id", FileId::of64(7), DeleteOutcome::Refused},
      {"the same lower half, another upper half", FileId{0, 1}, DeleteOutcome::Refused},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    driveC.children.clear();
    driveD.children.clear();
    Node* share = folder(&driveC, L"share");
    Node* file = add(share, L"x.log");
    file->id = FileId::of128(file->id.low, 0x5eed);
    Node* planted = link(share, L"logs", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\", false, false);
    Node* theirs = add(&driveD, L"x.log");
    for (Node* node : {file, planted})
      if (row.listed)
        node->listedId = row.listed->high == 1 ? FileId{node->id.low, 1} : *row.listed;
    EXPECT_EQ(walk(L"C:\\share\\x.log", DeleteKind::File), row.outcome);
    EXPECT_EQ(file->deleted, row.outcome == DeleteOutcome::Deleted);
    // A link is one whatever its id.
    EXPECT_EQ(walk(L"C:\\share\\logs\\x.log", DeleteKind::File), DeleteOutcome::Refused);
    EXPECT_FALSE(theirs->deleted);
  }
}

// Nothing is opened for a name that is no disk object, nor for a "\\?\" name no entry can have;
// nothing is deleted that is not a disk object of the kind asked for.
TEST_F(DeleteWalkTest, NamesThatNameNoDiskObjectOfTheKindAskedDeleteNothing) {
  Node* work = folder(&driveC, L"work");
  Node* file = add(work, L"x.log");
  Node* logs = folder(work, L"logs");
  struct Row {
    const wchar_t* path;
    DeleteKind kind;
    DeleteOutcome outcome;
    bool opensRoot;
  };
  const Row rows[] = {
      {L"\\\\.\\pipe\\x", DeleteKind::File, DeleteOutcome::Refused, false},
      {L"\\\\?\\GLOBALROOT\\Device\\NamedPipe\\x", DeleteKind::File, DeleteOutcome::Refused, false},
      {L"\\\\.\\CON", DeleteKind::File, DeleteOutcome::Refused, false},
      {L"\\\\srv\\pipe\\x", DeleteKind::File, DeleteOutcome::Refused, false},
      {L"\\\\?\\C:\\work\\..\\x.log", DeleteKind::File, DeleteOutcome::Missing, false},
      {L"\\\\?\\C:\\work\\\\x.log", DeleteKind::File, DeleteOutcome::Missing, false},
      {L"\\\\?\\C:\\*.log", DeleteKind::File, DeleteOutcome::Missing, false},
      // The DOS wildcards, which a listing's mask matches as * ? and . do.
      {L"\\\\?\\C:\\work\\x<log", DeleteKind::File, DeleteOutcome::Missing, false},
      {L"\\\\?\\C:\\work\\x.lo>", DeleteKind::File, DeleteOutcome::Missing, false},
      {L"\\\\?\\C:\\work\\x\"log", DeleteKind::File, DeleteOutcome::Missing, false},
      {L"C:\\x.log\\", DeleteKind::File, DeleteOutcome::Missing, false},
      // A folder named where a file is asked for, and the reverse.
      {L"C:\\work\\logs", DeleteKind::File, DeleteOutcome::Refused, true},
      {L"C:\\work\\x.log", DeleteKind::Folder, DeleteOutcome::Refused, true},
      // A drive whose root is a device, not a disk folder.
      {L"E:\\x.log", DeleteKind::File, DeleteOutcome::Refused, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.path)));
    files.rootsOpened.clear();
    EXPECT_EQ(walk(row.path, row.kind), row.outcome);
    EXPECT_EQ(!files.rootsOpened.empty(), row.opensRoot);
    EXPECT_EQ(deleteOpens, 0);
  }
  EXPECT_FALSE(file->deleted || logs->deleted);
}

// A standard user may delete a file in a folder he may cross but not list (every user skips the
// traverse check). The walk then takes the entry from the object's own handle.
TEST_F(DeleteWalkTest, AFolderThatMayBeCrossedButNotListedStillDeletesFromTheHandle) {
  Node* drop = folder(&driveC, L"drop");
  Node* inner = folder(drop, L"inner");
  Node* file = add(inner, L"x.log");
  drop->unlistable = true;
  inner->unlistable = true;
  EXPECT_EQ(walk(L"C:\\drop\\inner", DeleteKind::File), DeleteOutcome::Refused);
  EXPECT_EQ(walk(L"C:\\drop\\inner\\x.log\\y.log", DeleteKind::File), DeleteOutcome::Missing);
  EXPECT_EQ(walk(L"C:\\drop\\inner\\x.log", DeleteKind::File), DeleteOutcome::Deleted);
  EXPECT_TRUE(file->deleted);
  // A link there is still a link: one that opens as itself is checked as any other.
  Node* theirs = add(folder(&driveD, L"keep"), L"x.log");
  link(drop, L"planted", IO_REPARSE_TAG_MOUNT_POINT, L"\\\\?\\D:\\keep", false, false);
  EXPECT_EQ(walk(L"C:\\drop\\planted\\x.log", DeleteKind::File), DeleteOutcome::Refused);
  EXPECT_FALSE(theirs->deleted);
}

// Another program holds an oplock on the file or on a folder on the way: the open does not wait for
// its break, and the object counts as in use for this try (Wine has no oplocks).
TEST_F(DeleteWalkTest, AnOplockBeingBrokenCountsAsInUse) {
  Node* logs = folder(&driveC, L"logs");
  Node* file = add(logs, L"x.log");
  for (Node* held : {file, logs}) {
    SCOPED_TRACE(held == file ? "the file" : "a folder on the way");
    held->oplockBreaking = true;
    const vsk::DeleteResult result =
        vsk::walkAndDelete(L"C:\\logs\\x.log", DeleteKind::File, files);
    EXPECT_EQ(result.outcome, DeleteOutcome::Failed);
    EXPECT_EQ(result.error, vsk::nt::OplockBreakInProgressError);
    held->oplockBreaking = false;
  }
  EXPECT_EQ(walk(L"C:\\logs\\x.log", DeleteKind::File), DeleteOutcome::Deleted);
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
    EXPECT_EQ(walk(path, DeleteKind::File, &walked), DeleteOutcome::Deleted);
  EXPECT_TRUE(first->deleted && second->deleted);
  EXPECT_EQ(files.rootsOpened.size(), 1u);
  EXPECT_EQ(walk(L"C:\\ProgramData\\Menu\\Tarvisk\\c.lnk", DeleteKind::File, &walked),
            DeleteOutcome::Refused);
  EXPECT_FALSE(keep->deleted);
  EXPECT_EQ(files.rootsOpened.size(), 1u);
}

}  // namespace
