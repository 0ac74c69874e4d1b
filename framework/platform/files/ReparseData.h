// What a link's reparse data (FSCTL_GET_REPARSE_POINT) says it stands for.
#pragma once

#include "framework/platform/files/DeleteWalk.h"

#include <cstddef>
#include <optional>

namespace vsk {

// The target of a junction or mount point (IO_REPARSE_TAG_MOUNT_POINT) or of a symbolic link
// (IO_REPARSE_TAG_SYMLINK), from its substitute name: "\??\C:\x" becomes "\\?\C:\x", and a
// symbolic link marked relative keeps its relative text. None for any other tag, for a target
// outside the "\??\" namespace ("\Device\...", which no ordinary name reaches), and for data
// whose lengths do not fit its size.
std::optional<LinkTarget> linkTargetOf(const void* data, std::size_t size);

}  // namespace vsk
