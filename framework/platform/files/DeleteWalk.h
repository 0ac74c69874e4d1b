// The walk of a delete: the name's disk root is opened, then each component relative to the
// handle of its parent folder, never following a reparse point, and each object opened must be
// the very entry its parent lists: the same file id, and the entry itself no link. So no link on
// the way is crossed by the open itself, wherever the system would follow one, and the object
// deleted (through the last handle) is the one the name spells. Where a folder may be crossed but
// not listed, the object's own handle stands in for its entry: then only the open's refusal to
// follow a reparse point keeps a link from being crossed.
//
// No open waits for another program: each asks the system not to wait for an oplock break, and
// one that meets a break counts as in use, as a sharing violation does. The disposition that
// deletes, which may break a lease the open did not, waits a bound at most (SystemWalk.h) and
// then counts as in use too.
//
// A link on the way (a junction, a symbolic link, a mount point) is followed only when no
// ordinary user could have made it or put it there: it lies on a local fixed disk (elsewhere its
// owner and permissions came from another machine), its owner is SYSTEM, TrustedInstaller or the
// Administrators group (Windows 11's RedirectionGuard holds junctions to the same rule), no one
// else may rewrite, re-own or move it, and no one else may add or remove entries of the folder it
// stands in. The walk then goes on from the link's target, checked the same way, up to
// MostLinksFollowed links. A link named as the last component is deleted as the link where the
// system opens it as itself (Windows, with the reparse point not followed); where the open
// reaches its target instead, it is refused if its folder lists it as a link (Wine's links to
// folders). Wine lists a link to a file as the file it leads to, id and all, so nothing tells it
// apart there and that file is deleted.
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

// A file's id: 128 bits where the file system gives them (FILE_ID_128: NTFS, ReFS), else the
// 64-bit one in the lower half. None (all zeros) where the file system has no ids (some network
// and user-mode ones) or marks the id as one to ignore (all ones, MS-FSCC 2.1.9).
struct FileId {
  std::uint64_t low = 0;
  std::uint64_t high = 0;

  static FileId of64(std::uint64_t id) {
    return id == ~std::uint64_t{0} ? FileId{} : FileId{id, 0};
  }
  static FileId of128(std::uint64_t low, std::uint64_t high) {
    return low == ~std::uint64_t{0} && high == ~std::uint64_t{0} ? FileId{} : FileId{low, high};
  }
  bool known() const { return low != 0 || high != 0; }
  bool operator==(const FileId&) const = default;
};

// An entry as its folder lists it, never followed.
struct WalkEntry {
  FileId fileId;
  std::uint32_t attributes = 0;  // FILE_ATTRIBUTE_*
  std::uint32_t reparseTag = 0;  // with FILE_ATTRIBUTE_REPARSE_POINT
};

// The object an open reached.
struct WalkIdentity {
  bool onDisk = false;  // a file or folder of a file system, not a pipe, console or device
  FileId fileId;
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
  // folder itself again, with a listing of its own. Where the caller may cross the folder but not
  // list it, it is opened for crossing alone, and its entries tell nothing (access denied).
  Folder,
  Link,    // a link on the way: read its target, its owner and its permissions
  Delete,  // the last component
};

// What a trusted link's permissions must keep to SYSTEM, TrustedInstaller and the Administrators
// group (AdministrationOwner.h): the link itself, or the entries of the folder it stands in.
enum class WalkChange { Link, FolderEntries };

// An object the walk holds open. Each folder is listed once, for the one entry the walk takes
// from it.
class WalkObject {
 public:
  virtual ~WalkObject() = default;
  // ERROR_ACCESS_DENIED where the folder may be crossed but not listed.
  virtual SystemResult<WalkEntry> entry(std::wstring_view name) = 0;
  // ERROR_OPLOCK_BREAK_IN_PROGRESS (NtFileApi.h) where another program's oplock stood in the way:
  // the handle is closed again and the object counts as in use.
  virtual SystemResult<std::unique_ptr<WalkObject>> open(std::wstring_view name,
                                                         WalkAccess access) = 0;
  virtual SystemResult<WalkIdentity> identity() = 0;
  // Whether the object lies on a local fixed disk, where this machine keeps the owners and
  // permissions: not a share, not removable media. Elsewhere a server or another machine wrote
  // them, and SYSTEM's or the Administrators' SID there proves nothing here.
  virtual SystemResult<bool> onLocalFixedVolume() = 0;
  // Whether the owner is SYSTEM, TrustedInstaller or the Administrators group, and no one else
  // may make the change (AdministrationOwner.h); for FolderEntries, asked of the folder.
  virtual SystemResult<bool> changeableOnlyByAdministration(WalkChange what) = 0;
  virtual SystemResult<LinkTarget> linkTarget() = 0;
  // Deletes the object: its name at once where the system can (POSIX semantics), else when its
  // last handle closes.
  virtual SystemError markForDeletion() = 0;
};

// The file system a walk runs on: the system's (SystemWalk.h), or one a test lays out.
class WalkFileSystem {
 public:
  virtual ~WalkFileSystem() = default;
  // Opens a disk root by its name in the system's namespace ("\??\C:\", see PathForms.h).
  virtual SystemResult<std::unique_ptr<WalkObject>> openRoot(const std::wstring& rootName) = 0;
};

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

// Walks fullPath (GetFullPathNameW's form, or a "\\?\" name as given) on files and deletes its
// object as kind says. A name without a disk root (PathForms.h) is refused before anything is
// opened. Without walked folders every walk starts at the root.
DeleteResult walkAndDelete(std::wstring_view fullPath, DeleteKind kind, WalkFileSystem& files,
                           WalkedFolders* walked = nullptr);

}  // namespace vsk
