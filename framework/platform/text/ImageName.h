// The file names of program images, compared in the UTF-16 form the system keeps them in.
//
// Compared as ANSI bytes they can mislead twice: a best-fit conversion turns a character the code
// page lacks into a look-alike ("TarviskⅭC.exe", with U+216D, into "TarviskCC.exe"), and in a
// double-byte code page the second byte of a character can be 0x5C, so a byte-wise search for
// the last backslash cuts "C:\t\ソTarviskCC.exe" (ソ is 83 5C in code page 932) to "TarviskCC.exe".
#pragma once

#include <string_view>

namespace vsk {

// The last component of a path: what follows its last '\' or '/' (all of it when it has none).
std::wstring_view lastPathComponent(std::wstring_view path);

// Whether the image of that path has the file name of nameLookedFor (whose own last component
// counts, so a path may be given; an empty one matches nothing). The whole names are compared as
// the file system compares names, by ordinal without regard to case (sameNameIgnoringCase of
// CaseMapping.h), so no look-alike of another alphabet matches an ASCII character.
bool imageFileNameIs(std::wstring_view imagePath, std::wstring_view nameLookedFor);

}  // namespace vsk
