// Text that the system hands out in UTF-16 (the command line, paths, registry values, image
// names), converted to the ANSI code page the program works in, without look-alikes.
//
// The system's own ANSI forms (GetCommandLineA, GetFullPathNameA, RegQueryValueExA, ...) convert
// with best-fit mapping: a character the code page lacks becomes a similar one ("Ł" becomes "L"
// under code page 1252), so a converted path can name another, existing file. Here a character
// converts only when it comes back as itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vsk {

// The ANSI form of text in which every character has an exact ANSI form; none otherwise. Text
// that converts exactly gives the very bytes the system's ANSI functions would give.
std::optional<std::string> exactAnsi(std::wstring_view text);

// The ANSI form of text with every character that has no exact ANSI form written as '?', a
// character that no Windows file name holds; every other character converts as exactAnsi does.
std::string ansiMarkingInexact(std::wstring_view text);

// The UTF-16 form of ANSI text, for calls of the wide functions with the program's own names;
// none when the text holds a byte sequence that the code page does not define (a lead byte
// without its trail byte under 932, say). Such text names no file: the system's ANSI functions
// would have made it the code page's default character. Under code page 1252 Wine defines every
// byte: 0x81, 0x8D, 0x8F, 0x90 and 0x9D become U+0081 and so on.
std::optional<std::wstring> wideFromAnsi(std::string_view text);

// The process's command line in its ANSI form, characters without an exact form marked with '?'.
std::string processCommandLine();

}  // namespace vsk
