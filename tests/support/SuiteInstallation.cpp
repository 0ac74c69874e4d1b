#include "tests/support/SuiteInstallation.h"

namespace testing_support {

const std::vector<std::string> suiteShortcuts = {
    "Tarvisk\\Tarvisk Runtime Server (start as application).lnk",
    "Tarvisk\\Tarvisk Runtime Server (start as service).lnk",
    "Tarvisk\\Terminate Tarvisk Runtime Server.lnk",
    "Tarvisk\\Tarvisk Web Administration.lnk",
    "Tarvisk\\Documentation\\TV-Talk API Online Help.lnk",
    "Tarvisk\\Documentation\\Tarvisk API Online Help.lnk",
    "Tarvisk\\Documentation\\Tarvisk Java API Online Help.lnk",
    "Tarvisk\\Tools\\TvConfigDisk.lnk",
    "Tarvisk\\Documentation\\Tarvisk API Help.lnk",
    "Tarvisk\\Documentation\\QOLM Help (English).lnk",
    "Tarvisk\\Documentation\\High Level Programming API\\High Level Programming API (C++).lnk",
    "Tarvisk\\Documentation\\High Level Programming API\\High Level Programming API (Delphi).lnk",
    "Tarvisk\\Documentation\\High Level Programming API\\High Level Programming API (Java).lnk",
    "Tarvisk\\Documentation\\High Level Programming API\\High Level Programming API (VB).lnk",
};

const std::vector<std::string> helpShortcuts = {
    "Morvelle\\Help\\Morvelle Online Help (English).lnk",
    "Morvelle\\Help\\Morvelle Online Hilfe (Deutsch).lnk",
    "Morvelle\\Help\\QOLM Online Help (English).lnk",
    "Morvelle\\Help\\QOLM Help (English).lnk",
};

const char* const documentationFolder = "Tarvisk\\Documentation\\High Level Programming API";

const std::vector<std::string> sampleFolders = {
    "VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\res",
    "VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\C++\\NumConvertDm\\res",
};

const std::vector<std::string> libraryFiles = {
    "Tarvisk\\Runtime\\bin\\VeskaroTvTrigger32.dll",
    "VESKARO\\System\\VeskaroShellExt.dll",
};

void layStartMenuEntries(const std::string& startMenu) {
  for (const auto* group : {&suiteShortcuts, &helpShortcuts})
    for (const std::string& shortcut : *group) makeFileAt(startMenu + "\\" + shortcut, "");
}

void layProgramFilesEntries(const std::string& programFiles) {
  for (const std::string& folder : sampleFolders) makeFolders(programFiles + "\\" + folder);
  for (const std::string& file : libraryFiles) makeFileAt(programFiles + "\\" + file, "");
}

std::vector<std::string> listingBelow(const Sandbox& sandbox, const std::string& folder) {
  std::string prefix = folder + "\\";
  std::vector<std::string> entries;
  for (const std::string& entry : sandbox.list())
    if (entry.size() > prefix.size() && entry.compare(0, prefix.size(), prefix) == 0)
      entries.push_back(entry.substr(prefix.size()));
  return entries;
}

}  // namespace testing_support
