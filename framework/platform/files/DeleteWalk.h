// The walk of a delete: the name's disk root is opened, then each component relative to the
// handle of its parent folder, never following a reparse point, and each object opened must be
// the very entry its parent lists: the same file id, and the entry itself no link. So no link on
// the way is crossed by the open itself, wherever the system would follow one, and the object
// deleted (through the last handle) is the one the name spells.
//
// A link on the way (a junction, a symbolic link, a mount point) is followed only when no
// ordinary user could have made it: its owner is SYSTEM, TrustedInstaller or the Administrators
// group (Windows 11's RedirectionGuard holds junctions to the same rule), and no one else may
// rewrite it, since whoever may write a link can aim it anywhere while its owner stays. The walk
// then goes on from the link's target, checked the same way, up to MostLinksFollowed links. A link
// named as the last component is deleted as the link where the system opens it as itself (Windows,
// with the reparse point not followed); where the open reaches its target instead, it is refused
// if its folder lists it as a link (Wine's links to folders). Wine lists a link to a file as the
// file it leads to, id and all, so nothing tells it apart there and that file is deleted.
#pragma once

#include "framework/platform/core/SystemResult.h"
#include "framework/platform/files/ExactDelete.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vsk {

// A link is a reparse point that stands for another name. Links laid out by an administrator
// nest a few deep at most (a moved Program Files folder, a volume mounted in it, a relocated
// folder below); eight leave room for such layouts and end a loop of links quickly. Windows
// itself stops at 63 reparse points in one name.
inline constexpr int MostLinksFollowed = 8;

// An entry as its folder lists it, never followed.
struct WalkEntry {
  std::uint64_t fileId = 0;
  std::uint32_t attributes = 0;  // FILE_ATTRIBUTE_*
  std::uint32_t reparseTag = 0;  // with FILE_ATTRIBUTE_REPARSE_POINT
};

// The object an open reached.
struct WalkIdentity {
  bool onDisk = false;  // a file or folder of a file system, not a pipe, console or device
  std::uint64_t fileId = 0;
  std::uint32_t attributes = 0;
  std::uint32_t reparseTag = 0;
};

// A link's target in the form the walk takes: "\\?\C:\...", "\\?\UNC\server\share\...",
// "\\?\Volume{GUID}\...", or a name relative to the link's folder.
struct LinkTarget {
  std::wstring path;
  bool relative = false;
};

enum class WalkAccess {
  // A folder on the way: list it, and open its entries relative to it. An empty name opens the
  // folder itself again, with a listing of its own.
  Folder,
  Link,    // a link on the way: read its owner and its target
  Delete,  // the last component
};

// An object the walk holds open. Each folder is listed once, for the one entry the walk takes
// from it.
class WalkObject {
 public:
  virtual ~WalkObject() = default;
  virtual SystemResult<WalkEntry> entry(std::wstring_view name) = 0;
  virtual SystemResult<std::unique_ptr<WalkObject>> open(std::wstring_view name,
                                                         WalkAccess access) = 0;
  virtual SystemResult<WalkIdentity> identity() = 0;
  // Whether the owner is SYSTEM, TrustedInstaller or the Administrators group, and no one else
  // may rewrite the object (AdministrationOwner.h).
  virtual SystemResult<bool> ownedAndWritableOnlyByAdministration() = 0;
  virtual SystemResult<LinkTarget> linkTarget() = 0;
  // Deletes the object when its last handle closes (FileDispositionInfo).
  virtual SystemError markForDeletion() = 0;
};

// Opens a disk root by its name in the system's namespace ("\??\C:\", see PathForms.h).
using OpenWalkRoot = SystemResult<std::unique_ptr<WalkObject>> (*)(const std::wstring& rootName);
// The system's (NtCreateFile), unless a test has put another in its place; nullptr puts the
// system's back. Returns the one before.
OpenWalkRoot replaceWalkRoot(OpenWalkRoot open);
SystemResult<std::unique_ptr<WalkObject>> openSystemWalkRoot(const std::wstring& rootName);

// Folders that a series of deletes (one clean-up) has walked and checked, kept open by the path
// text that reached them, so that the next delete below one of them starts there: it opens that
// folder again through the handle kept, never by name. A folder kept open stays the folder it was
// when it was checked, wherever it is moved meanwhile; a folder deleted while kept goes when the
// series ends.
class WalkedFolders {
 public:
  WalkedFolders();
  WalkedFolders(const WalkedFolders&) = delete;
  WalkedFolders& operator=(const WalkedFolders&) = delete;
  ~WalkedFolders();

  WalkObject* find(std::wstring_view path) const;
  WalkObject* keep(std::wstring_view path, std::unique_ptr<WalkObject> folder);

 private:
  std::vector<std::pair<std::wstring, std::unique_ptr<WalkObject>>> folders;
};

// Walks fullPath (GetFullPathNameW's form, or a "\\?\" name as given) and deletes its object as
// kind says. A name without a disk root (PathForms.h) is refused before anything is opened.
// Without walked folders every walk starts at the root.
DeleteResult walkAndDelete(std::wstring_view fullPath, DeleteKind kind,
                           WalkedFolders* walked = nullptr);

}  // namespace vsk
