// What message composition takes from the running program: the texts of the string table (loadText
// in framework/errors/Messages.h), the name a message starts with and the maker code before its
// number. Declared without system types, so that composition itself needs no system header.
#pragma once

#include <string>

namespace vsk {

// The name the message origin gives (MessageOrigin.h: the application's, else the start-up
// object's); without an origin the program file's name without extension, else "<unknown>".
std::string messageProgramName();

// The maker code the message origin gives; empty before there is one.
std::string messageMakerCode();

}  // namespace vsk
