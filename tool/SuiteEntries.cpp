#include "tool/SuiteEntries.h"

#include "framework/files/FileName.h"
#include "framework/platform/core/PathLimits.h"
#include "framework/platform/core/Registry.h"
#include "framework/platform/files/DeleteWalk.h"
#include "framework/platform/files/ExactDelete.h"
#include "framework/platform/files/PathForms.h"
#include "framework/platform/text/AnsiText.h"

#include <array>
#include <optional>
#include <span>

namespace {

constexpr const wchar_t* ShellFoldersKey =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const wchar_t* CurrentVersionKey = L"Software\\Microsoft\\Windows\\CurrentVersion";

// A folder value is read whole up to the longest path the system has (32767 UTF-16 units and the
// NUL); a longer value names no folder and counts as not found, never cut: a cut path names
// another folder.
constexpr std::size_t ValueBufferUnits = vsk::LongestPathUnits + 1;

enum class Kind { Shortcut, Folder, File };

struct Entry {
  Kind kind;
  const char* name;
};

constexpr std::array<Entry, 8> suiteShortcuts{{
    {Kind::Shortcut, "Tarvisk\\Tarvisk Runtime Server (start as application)"},
    {Kind::Shortcut, "Tarvisk\\Tarvisk Runtime Server (start as service)"},
    {Kind::Shortcut, "Tarvisk\\Terminate Tarvisk Runtime Server"},
    {Kind::Shortcut, "Tarvisk\\Tarvisk Web Administration"},
    {Kind::Shortcut, "Tarvisk\\Documentation\\TV-Talk API Online Help"},
    {Kind::Shortcut, "Tarvisk\\Documentation\\Tarvisk API Online Help"},
    {Kind::Shortcut, "Tarvisk\\Documentation\\Tarvisk Java API Online Help"},
    {Kind::Shortcut, "Tarvisk\\Tools\\TvConfigDisk"},
}};

constexpr std::array<Entry, 4> helpShortcuts{{
    {Kind::Shortcut, "Morvelle\\Help\\Morvelle Online Help (English)"},
    {Kind::Shortcut, "Morvelle\\Help\\Morvelle Online Hilfe (Deutsch)"},
    {Kind::Shortcut, "Morvelle\\Help\\QOLM Online Help (English)"},
    {Kind::Shortcut, "Morvelle\\Help\\QOLM Help (English)"},
}};

// Sub-folders before their parents, so a tree of exactly these empty folders goes in one run.
constexpr std::array<Entry, 4> sampleFolders{{
    {Kind::Folder, "VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\res"},
    {Kind::Folder, "VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm"},
    {Kind::Folder, "VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\C++\\NumConvertDm\\res"},
    {Kind::Folder, "VESKARO\\Morvelle\\Devkit\\Samples\\Dunmarsh\\C++\\NumConvertDm"},
}};

// The folder comes after the four shortcuts inside it.
constexpr std::array<Entry, 7> documentationEntries{{
    {Kind::Shortcut, "Tarvisk\\Documentation\\Tarvisk API Help"},
    {Kind::Shortcut, "Tarvisk\\Documentation\\QOLM Help (English)"},
    {Kind::Shortcut,
     "Tarvisk\\Documentation\\High Level Programming API\\High Level Programming API (C++)"},
    {Kind::Shortcut,
     "Tarvisk\\Documentation\\High Level Programming API\\High Level Programming API (Delphi)"},
    {Kind::Shortcut,
     "Tarvisk\\Documentation\\High Level Programming API\\High Level Programming API (Java)"},
    {Kind::Shortcut,
     "Tarvisk\\Documentation\\High Level Programming API\\High Level Programming API (VB)"},
    {Kind::Folder, "Tarvisk\\Documentation\\High Level Programming API"},
}};

constexpr std::array<Entry, 2> libraryFiles{{
    {Kind::File, "Tarvisk\\Runtime\\bin\\VeskaroTvTrigger32.dll"},
    {Kind::File, "VESKARO\\System\\VeskaroShellExt.dll"},
}};

// A drive's root, a server's share, or a name in the system's namespaces ("\\?\C:\..."); the
// delete refuses one of those that names no disk (a pipe, a device) before opening anything.
bool isAbsoluteFolder(const std::string& path) {
  return vsk::startsWithDriveRoot(path) || vsk::startsWithServer(path) ||
         vsk::startsWithNamespace(path);
}

// A folder value of a string type. Read in its UTF-16 form: the ANSI call would turn a
// character outside the code page into a look-alike, and so name another folder; such a value
// counts as not found, as does one that is not an absolute folder.
std::optional<std::string> readFolderValue(const vsk::RegistryKey& key, const wchar_t* name) {
  vsk::SystemResult<vsk::RegistryString> value = vsk::queryStringValue(key, name, ValueBufferUnits);
  if (!value.ok()) return std::nullopt;  // ERROR_MORE_DATA too: longer than any path
  // A value stored without its NUL fills the buffer with one unit more than the longest path.
  if (value.value.text.size() > vsk::LongestPathUnits) return std::nullopt;
  std::optional<std::string> folder = vsk::exactAnsi(value.value.text);
  if (!folder || !isAbsoluteFolder(*folder)) return std::nullopt;
  return folder;
}

// Whole however long: the wrappers hand a path beyond MAX_PATH to the system in its
// extended-length form, and one beyond the system's longest path fails there, unchanged.
// Exactly one backslash between the folder and the entry, also after a folder that ends in one:
// the doubled one of "\\?\C:\SM\\Tarvisk\..." is taken verbatim and names nothing.
std::string composePath(const std::string& folder, const Entry& entry) {
  std::string path = vsk::FileName(folder).appendName(entry.name);
  if (entry.kind == Kind::Shortcut) path += ".lnk";
  return path;
}

void processEntry(const std::string& folder, const Entry& entry, vsk::WalkedFolders& walked) {
  const std::string path = composePath(folder, entry);
  // Failures are expected (missing, in use, not empty, too long, unreadable) and not reported;
  // so is a refusal (a link an ordinary user could have made in place of the entry or of a folder
  // on the way to it), which leaves the entry and whatever the link leads to.
  vsk::deleteExactly(
      path, entry.kind == Kind::Folder ? vsk::DeleteKind::Folder : vsk::DeleteKind::File, &walked);
}

void processStartMenuGroup(std::span<const Entry> entries, vsk::WalkedFolders& walked) {
  CommonProgramsFolder record;
  for (const Entry& entry : entries)
    if (lookUpCommonPrograms(record)) processEntry(record.path, entry, walked);
}

void processProgramFilesGroup(std::span<const Entry> entries, vsk::WalkedFolders& walked) {
  ProgramFilesFolders record;
  for (const Entry& entry : entries) {
    if (!lookUpProgramFiles(record)) continue;
    // Only the 32-bit folder holds the suite: no entry is ever composed on the 64-bit one.
    const std::string& base = programFilesBase(record);
    if (!base.empty()) processEntry(base, entry, walked);
  }
}

}  // namespace

bool lookUpCommonPrograms(CommonProgramsFolder& record) {
  if (record.found) return true;
  record.path.clear();
  vsk::SystemResult<vsk::RegistryKey> key = vsk::openLocalMachineKey(ShellFoldersKey);
  if (!key.ok()) return false;
  if (auto folder = readFolderValue(key.value, L"Common Programs")) {
    record.path = *folder;
    record.found = true;
  }
  return record.found;
}

bool lookUpProgramFiles(ProgramFilesFolders& record) {
  if (record.found) return true;
  vsk::SystemResult<vsk::RegistryKey> key = vsk::openLocalMachineKey(CurrentVersionKey);
  if (!key.ok()) return false;
  record.x86Path.clear();
  if (auto folder = readFolderValue(key.value, L"ProgramFilesDir (x86)")) {
    record.x86Path = *folder;
    record.found = true;
  }
  record.nativePath.clear();
  if (auto folder = readFolderValue(key.value, L"ProgramFilesDir")) {
    record.nativePath = *folder;
    record.found = true;
  }
  return record.found;
}

const std::string& programFilesBase(const ProgramFilesFolders& record) { return record.x86Path; }

// One action walks each folder on the way once: the deletes after the first start at the folders
// the earlier ones checked, and the folders so kept are closed when the action ends.
void removeSuiteEntries(bool withLibraries) {
  vsk::WalkedFolders walked;
  processStartMenuGroup(suiteShortcuts, walked);
  processStartMenuGroup(helpShortcuts, walked);
  processProgramFilesGroup(sampleFolders, walked);
  processStartMenuGroup(documentationEntries, walked);
  if (withLibraries) processProgramFilesGroup(libraryFiles, walked);
}

void removeProtectionToolEntries() {
  vsk::WalkedFolders walked;
  processStartMenuGroup(helpShortcuts, walked);
  processProgramFilesGroup(sampleFolders, walked);
}
