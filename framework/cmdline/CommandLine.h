// The argument list: the command-line text after the program name, split at blanks outside
// double quotes. Quotes and backslashes stay in the arguments; no argument is ever empty.
#pragma once

#include <string>
#include <vector>

namespace vsk {

// Written only by splitCommandLine; the option parser keeps pointers into its texts while it
// parses, so it must not change during a parse.
extern std::vector<std::string> commandLineArguments;

// Replaces the content of commandLineArguments with the arguments of text. Never fails.
void splitCommandLine(const char* text);

// The same split into a given list, free of any system call.
void splitCommandLine(const char* text, std::vector<std::string>& arguments);

}  // namespace vsk
