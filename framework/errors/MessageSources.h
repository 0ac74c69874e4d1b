// What message composition takes from the running program: the texts of the string table, the name
// a message starts with and the maker code before its number. Declared without system types, so
// that composition itself needs no system header (the native build has stand-ins for them).
#pragma once

#include <string>

namespace vsk {

// Loads text id from the message origin's first module, then from its second (MessageOrigin.h;
// without an origin both are the program's own module). A text is at most 511 characters: a
// longer one is cut there. An empty entry counts as missing, and so does an id above 0xFFFF.
bool loadText(unsigned id, std::string& out);

// The name the message origin gives (MessageOrigin.h: the application's, else the start-up
// object's); when it gives none, the program file's name without extension, else "<unknown>".
std::string messageProgramName();

// The maker code the message origin gives; empty before there is one.
std::string messageMakerCode();

}  // namespace vsk
