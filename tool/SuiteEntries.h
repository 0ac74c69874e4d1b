// The clean-up actions on the file system: the suite's Start-menu shortcuts, the protection
// tool's help shortcuts and sample folders, and the suite's library files. Silent: whatever is
// missing, in use or not empty is skipped.
#pragma once

#include <string>

// The all-users Start-menu "Programs" folder, read once it has been found.
struct CommonProgramsFolder {
  bool found = false;
  std::string path;
};

// The Program Files folders. The program is 64-bit and so runs only on 64-bit Windows, where the
// 32-bit folder holds the suite; the 64-bit one is read but never composed on. It stays in the
// record because either value makes the record found, which ends the group's registry reads.
struct ProgramFilesFolders {
  bool found = false;
  std::string x86Path;
  std::string nativePath;
};

// Only absolute folders count as found (a drive, a colon and a backslash, or a UNC name): an
// empty or relative value would make every entry name a path relative to the current directory
// or to the root of the current drive.
bool lookUpCommonPrograms(CommonProgramsFolder& record);
bool lookUpProgramFiles(ProgramFilesFolders& record);

// The folder the Program Files entries are composed on: the 32-bit one; empty when it was not
// found, and then they are skipped.
const std::string& programFilesBase(const ProgramFilesFolders& record);

// The default action; withLibraries (option u) also deletes the two library files.
void removeSuiteEntries(bool withLibraries);
// Option x: the protection tool's help shortcuts and sample folders only.
void removeProtectionToolEntries();
