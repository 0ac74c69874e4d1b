// Whether a byte starts a two-byte character of the ANSI code page the program converts with
// (CP_ACP), declared without the Windows headers so that the string operations built on it need
// none. The native build has a stand-in with the lead bytes of code page 932.
#pragma once

namespace vsk {

// True for a lead byte of the double-byte code pages (932, 936, 949, 950): the byte after it is
// the character's trail byte, which can be any byte from 0x40 up, the backslash and the ASCII
// letters among them. Single-byte code pages and UTF-8 have no lead bytes.
bool isLeadByte(char byte);

}  // namespace vsk
