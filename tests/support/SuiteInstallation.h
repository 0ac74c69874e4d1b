// A sample installation of the suite: every shortcut, folder and library file that the default
// clean-up names, as the suite's installer lays them out.
#pragma once

#include "tests/support/Sandbox.h"

#include <string>
#include <vector>

namespace testing_support {

// Relative to the all-users Start menu "Programs" folder; shortcuts with their ".lnk".
extern const std::vector<std::string> suiteShortcuts;  // Tarvisk\..., the documentation ones too
extern const std::vector<std::string> helpShortcuts;   // Morvelle\Help\...
extern const char* const documentationFolder;          // holds four of the suite's shortcuts

// Relative to the 32-bit Program Files folder.
extern const std::vector<std::string> sampleFolders;  // each "res" with its "NumConvertDm"
extern const std::vector<std::string> libraryFiles;

// Lays the Start-menu part below the folder startMenu and the Program Files part below the folder
// programFiles, both absolute ("C:" lays them at the root of the drive).
void layStartMenuEntries(const std::string& startMenu);
void layProgramFilesEntries(const std::string& programFiles);

// The sandbox's listing of the entries below one of its folders, relative to that folder.
std::vector<std::string> listingBelow(const Sandbox& sandbox, const std::string& folder);

}  // namespace testing_support
