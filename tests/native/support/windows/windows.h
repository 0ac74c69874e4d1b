// The native build's stand-in for <windows.h>, which framework/platform/core/Win.h includes: only
// what the pure sources built here take from it, the reparse tags of winnt.h that the reparse-data
// parser compares. A source that needs more of the system fails to compile here, as it should:
// it is not pure. Only the targets that need it have this folder on their include path.
#pragma once

#define IO_REPARSE_TAG_MOUNT_POINT (0xA0000003L)
#define IO_REPARSE_TAG_SYMLINK (0xA000000CL)
