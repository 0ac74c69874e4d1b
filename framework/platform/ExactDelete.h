// Deleting exactly the object a name gives: never one reached through a link, never a device.
//
// The program runs elevated or as SYSTEM, often on names below folders that ordinary users can
// write. A delete by name walks the path afresh each time, so a folder on the way that is swapped
// for a link (a junction on Windows) between two tries aims the delete at another folder's file.
// Here the object is opened once, checked on that handle, and deleted by the same handle, so
// nothing can change between the check and the delete.
#pragma once

#include "framework/platform/SystemResult.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vsk {

enum class DeleteKind { File, Folder };

enum class DeleteOutcome {
  Deleted,
  // Not deleted now, and a later try may succeed: in use by another program (a sharing
  // violation), read-only, access denied, a folder that is not empty, any other failure.
  Failed,
  // Not the object named, and never deleted: a device, an object reached through a link on the
  // way or that is a link itself, a file where a folder was asked for or the reverse, an object
  // whose final path cannot be read.
  Refused,
  // Nothing by that name, or a name that names no object (undefined characters, too long).
  Missing,
};

struct DeleteResult {
  DeleteOutcome outcome = DeleteOutcome::Failed;
  SystemError error = NoSystemError;  // the system's code, when a call failed
};

// Deletes the object of the ANSI name as the wrappers of FileSystem.h form it (a "\\?\" name is
// taken verbatim), a file or an empty folder as kind says. Never raises.
DeleteResult deleteExactly(const std::string& name, DeleteKind kind);

// The checks of deleteExactly that need no system, for tests.

// A device rather than a path on a volume: "\\.\NUL", "\\.\COM1", "\\?\CON", "\\.\C:" - the
// "\\.\" or "\\?\" form without a backslash after the device's name. GetFullPathNameW turns the
// reserved names ("CON", "NUL:", "C:\x\COM1.txt" on releases before Windows 11) into this form.
bool isDevicePath(std::wstring_view fullPath);

// Whether an object of these attributes (FILE_ATTRIBUTE_*) and reparse tag (IO_REPARSE_TAG_*,
// read only when FILE_ATTRIBUTE_REPARSE_POINT is set) may not be deleted as kind: the other kind,
// a folder that is a reparse point of any tag, or a file whose tag stands for another name (a
// symbolic link). On Windows the delete's open reaches a link itself and this tells it; Wine
// follows its links in every open, and there only the final path tells.
bool isRefusedObject(std::uint32_t attributes, std::uint32_t reparseTag, DeleteKind kind);

// The length of the root of a full path, its backslash included: "C:\", "\\server\share\",
// "\\?\C:\", "\\?\UNC\server\share\", "\\?\Volume{...}\"; 0 when it has none.
std::size_t rootLength(std::wstring_view fullPath);

// Whether finalPath (GetFinalPathNameByHandleW with VOLUME_NAME_DOS) is the object at fullPath,
// compared case-blind by ordinal as NTFS compares names. rootFinalPath is the final path of
// fullPath's root folder, or empty when it is not known; with it, a name on a drive letter that
// stands for a folder (subst) or a share (a mapped network drive) compares in the form the system
// resolves that drive to.
bool reachesNamedObject(std::wstring_view fullPath, std::wstring_view finalPath,
                        std::wstring_view rootFinalPath);

}  // namespace vsk
