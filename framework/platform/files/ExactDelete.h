// Deleting exactly the object a name gives: never one reached through a link that an ordinary
// user could have made, never anything but a file or folder on a disk.
//
// The program runs elevated or as SYSTEM, often on names below folders that ordinary users can
// write. A delete by name walks the path afresh each time and follows whatever link stands on it.
// Here the path is walked one component at a time relative to each folder's handle (see
// DeleteWalk.h), and the object is deleted by the handle the walk ended on, so nothing can change
// between the check and the delete.
#pragma once

#include "framework/platform/core/SystemResult.h"

#include <string>

namespace vsk {

enum class DeleteKind { File, Folder };

class WalkedFolders;
class WalkFileSystem;

enum class DeleteOutcome {
  Deleted,
  // Not deleted now, and a later try may succeed: in use by another program (a sharing
  // violation, or an oplock of its being broken), read-only, access denied on the object itself, a
  // folder that is not empty.
  Failed,
  // Not the object named, and never deleted: no disk object (a pipe, a device, GLOBALROOT), a
  // link on the way that an ordinary user could have made, changed or moved, any link on the way
  // on a volume whose security this machine does not keep, a link as the last component where
  // the system cannot open it as itself, the other kind (a folder for a file, or the reverse), an
  // object that is not the entry its folder lists.
  Refused,
  // Nothing by that name, or a name that names no object (undefined characters, too long, a
  // component "." or ".." or with a wildcard in a "\\?\" name).
  Missing,
  // What the name is cannot even be read: the root or a folder on the way cannot be opened, not
  // even for crossing, or its listing fails, for a reason other than a sharing violation or its
  // absence (access denied on the folder, a network failure). A folder that may be crossed but
  // not listed is crossed (DeleteWalk.h).
  Unreadable,
};

struct DeleteResult {
  DeleteOutcome outcome = DeleteOutcome::Failed;
  SystemError error = NoSystemError;  // the system's code, when a call failed
};

// Deletes the object of the ANSI name as the wrappers of FileSystem.h form it (a "\\?\" name is
// taken verbatim, any other completed by GetFullPathNameW, a "\\.\" one included), a file or an
// empty folder as kind says; with walked folders (DeleteWalk.h), a walk may start at a folder an
// earlier delete of the series checked. Never raises. The walk runs on the system's files, or on
// those given (DeleteWalk.h).
DeleteResult deleteExactly(const std::string& name, DeleteKind kind,
                           WalkedFolders* walked = nullptr);
DeleteResult deleteExactly(const std::string& name, DeleteKind kind, WalkFileSystem& files,
                           WalkedFolders* walked = nullptr);

}  // namespace vsk
