// The program's options, each a letter after "/" or "-", in either case: d:file, t, u and x. The
// one table of them: the program's parser reads its options here, and the native fuzz target of
// the option parser checks this very table against its model of the options.
#pragma once

#include "framework/cmdline/CommandLineParsing.h"

#include <string>

// Reads the option whose letter is next in parsing into settings, an object with the program's
// fields (ThisApp's): fileOptionGiven and fileToDelete, shutDownControlCenter, withLibraries and
// protectionToolOnly. False for a letter the program does not know.
template <typename Settings>
bool readProgramOption(vsk::CommandLineParsing& parsing, Settings& settings) {
  switch (parsing.nextCharLower(false)) {
    case 'd':
      parsing.expectChar(':');
      settings.fileOptionGiven = true;
      // Completed to a full path against the current directory.
      parsing.readFileSpec(settings.fileToDelete, std::string(), std::string());
      return true;
    case 't':
      settings.shutDownControlCenter = true;
      return true;
    case 'u':
      settings.withLibraries = true;
      return true;
    case 'x':
      settings.protectionToolOnly = true;
      return true;
    default:
      return false;
  }
}
