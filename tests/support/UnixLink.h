// A Unix symbolic link made under Wine, which shows one to a folder as a reparse point
// (attributes 0x410) and follows it in every open: what a junction or a directory link planted
// by another user does on Windows, as far as Wine can show it. Windows' CreateSymbolicLinkW is a
// stub in Wine 8 (it reports success and makes nothing), so the link comes from the system's ln.
#pragma once

#include <string>

namespace testing_support {

// Makes link (absent) point at target (an absolute Windows path); true when the link is there
// afterwards. Only under Wine.
bool makeUnixLink(const std::string& link, const std::string& target);
// Removes the link itself, never what it points at (the Windows calls would follow it).
void removeUnixLink(const std::string& link);

}  // namespace testing_support
