// The file system of the native build: a few folders held in memory, and no files at all.
//   C:\   C:\work   C:\My Work   D:\   C:\work\ソ (in code page 932, ending in the trail byte 0x5C)
// The current directory starts as C:\work. A drive other than the current one is at its root
// (the native build keeps no "=D:" variables). Names match ignoring the case of A to Z, after
// completion by fullPathName's stand-in (SystemPathsStandIn.cpp) and without trailing separators.
#pragma once

#include <string>
#include <vector>

namespace native_support {

// The folders above, in that order.
const std::vector<std::string>& standInFolders();

// The stand-in's current directory, always one of the folders.
const std::string& standInCurrentDirectory();

}  // namespace native_support
