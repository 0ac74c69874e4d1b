// Where a path starts: the one place that tells a drive, a share, a volume and the system's
// namespaces apart, for ANSI names (FileName, the clean-up's folders) and UTF-16 ones (the delete).
#pragma once

#include "framework/platform/text/LeadBytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vsk {

// The namespace prefixes of Windows path names. "\\?\" hands the name to the system as it stands:
// no "." or ".." resolved, no trailing dots or blanks dropped, no "/" turned into "\". "\\.\" is
// the device namespace: the system normalizes the rest of such a name like an ordinary one
// (GetFullPathNameW resolves its "." and "..") and then looks it up among the devices.
inline constexpr std::wstring_view ExtendedPrefix = L"\\\\?\\";
inline constexpr std::wstring_view ExtendedUncPrefix = L"\\\\?\\UNC\\";
inline constexpr std::wstring_view DevicePrefix = L"\\\\.\\";

// The "\\?\" form, which the system takes verbatim.
inline bool isVerbatimName(std::wstring_view name) { return name.starts_with(ExtendedPrefix); }

// An ASCII letter, the only characters a disk's drive letter can be. No lead byte of a double-byte
// code page is one, so an ANSI name can be tested byte by byte here.
constexpr bool isDriveLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}
constexpr bool isDriveLetter(char c) {
  return isDriveLetter(static_cast<wchar_t>(static_cast<unsigned char>(c)));
}

// "C:" at the start: a drive letter of a disk, as an absolute ("C:\x") or drive-relative ("C:x")
// name begins.
template <typename Char>
constexpr bool startsWithDriveLetter(std::basic_string_view<Char> name) {
  return name.size() >= 2 && isDriveLetter(name[0]) && name[1] == Char(':');
}
// "C:\" at the start: a name rooted on a disk's drive.
template <typename Char>
constexpr bool startsWithDriveRoot(std::basic_string_view<Char> name) {
  return startsWithDriveLetter(name) && name.size() >= 3 && name[2] == Char('\\');
}
// "\\server" at the start: two backslashes and a server name (not a third backslash, and not one
// of the system's namespaces "\\?\" and "\\.\").
template <typename Char>
constexpr bool startsWithServer(std::basic_string_view<Char> name) {
  if (name.size() < 3 || name[0] != Char('\\') || name[1] != Char('\\') || name[2] == Char('\\'))
    return false;
  const bool namespaceForm =
      (name[2] == Char('?') || name[2] == Char('.')) && (name.size() == 3 || name[3] == Char('\\'));
  return !namespaceForm;
}

// "\\?\" or "\\.\" at the start: a name in the system's own namespaces (above).
template <typename Char>
constexpr bool startsWithNamespace(std::basic_string_view<Char> name) {
  return name.size() >= 4 && name[0] == Char('\\') && name[1] == Char('\\') &&
         (name[2] == Char('?') || name[2] == Char('.')) && name[3] == Char('\\');
}

inline bool startsWithNamespace(std::string_view name) { return startsWithNamespace<char>(name); }
inline bool startsWithNamespace(std::wstring_view name) {
  return startsWithNamespace<wchar_t>(name);
}
// A drive as the system's path parser reads an ANSI name: one character and a colon, whatever the
// character (GetFullPathNameW takes "1:\x" for a drive, which then names nothing), but never a
// lead byte whose trail byte is the colon. FileName's operations split names by it.
inline bool startsWithDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && !isLeadByte(name[0]);
}
inline bool startsWithDriveLetter(std::string_view name) {
  return startsWithDriveLetter<char>(name);
}
inline bool startsWithDriveRoot(std::string_view name) { return startsWithDriveRoot<char>(name); }
inline bool startsWithServer(std::string_view name) { return startsWithServer<char>(name); }

enum class RootKind {
  None,    // relative, drive-relative, or no disk object: a device, a pipe, GLOBALROOT
  Drive,   // "C:\", "\\?\C:\", "\\.\C:\"
  Share,   // "\\server\share\", "\\?\UNC\server\share\", "\\.\UNC\server\share\"
  Volume,  // "\\?\Volume{GUID}\", "\\.\Volume{GUID}\"
};

// The disk root a full path starts from, as the system would open it.
struct DiskRoot {
  RootKind kind = RootKind::None;
  std::wstring_view name;  // "C:", "server\share" or "Volume{GUID}", inside the path
  std::size_t length = 0;  // the root's length in the path, its backslash included
};

// The root of a full path (GetFullPathNameW's result, or a "\\?\" name): a drive, a share or a
// volume. A name in the "\\?\" or "\\.\" form whose first component is none of them (a pipe, a
// mailslot, GLOBALROOT, a device such as CON or COM1, a drive without a backslash after it) has
// no disk root: it is no file on a disk and is never opened. So are the shares "pipe" and
// "mailslot" of a server, which are its pipes and mailslots.
DiskRoot diskRootOf(std::wstring_view fullPath);

// The root in the system's own namespace, with its backslash, as the delete opens it:
// "\??\C:\", "\??\UNC\server\share\", "\??\Volume{GUID}\"; empty for no root.
std::wstring systemRootName(const DiskRoot& root);

// "Volume{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" exactly, as the mount manager names volumes.
bool isVolumeName(std::wstring_view component);

}  // namespace vsk
