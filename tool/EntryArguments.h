// The argument text of the process, taken from the full command line.
#pragma once

// The text after the program name: a quoted name up to its closing quote, an unquoted one up to
// the first byte 0x01-0x20, then every byte 0x01-0x20 after it, compared unsigned. MinGW's
// start-up code compares signed chars here, which cuts an unquoted path such as
// C:\Users\J<0xFC>rgen\tvsweep.exe at the 0xFC and hands on "rgen\tvsweep.exe /t".
const char* argumentsAfterProgramName(const char* commandLine);
