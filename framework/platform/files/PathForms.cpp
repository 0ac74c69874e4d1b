#include "framework/platform/files/PathForms.h"

#include "framework/platform/text/CaseMapping.h"

namespace vsk {

namespace {

// The system's own names in a path ("UNC", a server's "pipe" and "mailslot", "Volume{") compare
// as it compares names (sameNameIgnoringCase), which for these ASCII names is A to Z folded.
constexpr std::wstring_view UncComponent = L"UNC";

bool isHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// The component that starts at start, up to the next backslash or the end.
std::wstring_view componentAt(std::wstring_view path, std::size_t start) {
  if (start > path.size()) return {};
  const std::size_t end = path.find(L'\\', start);
  return path.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
}

// "server\share\" from start: a server and a share, each not empty, and the backslash after the
// share. A server's "pipe" and "mailslot" shares are its pipes and mailslots, no disk.
DiskRoot shareAt(std::wstring_view path, std::size_t start) {
  const std::wstring_view server = componentAt(path, start);
  if (server.empty()) return {};
  const std::size_t shareStart = start + server.size() + 1;
  const std::wstring_view share = componentAt(path, shareStart);
  const std::size_t end = shareStart + share.size();
  if (share.empty() || end >= path.size()) return {};
  if (sameNameIgnoringCase(share, L"pipe") || sameNameIgnoringCase(share, L"mailslot")) return {};
  return {RootKind::Share, path.substr(start, end - start), end + 1};
}

}  // namespace

bool isVolumeName(std::wstring_view component) {
  // Volume{01234567-89ab-cdef-0123-456789abcdef}
  constexpr std::wstring_view Head = L"Volume{";
  if (component.size() != Head.size() + 36 + 1 ||
      !sameNameIgnoringCase(component.substr(0, Head.size()), Head) || component.back() != L'}')
    return false;
  const std::wstring_view guid = component.substr(Head.size(), 36);
  for (std::size_t i = 0; i < guid.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? guid[i] != L'-' : !isHexDigit(guid[i])) return false;
  }
  return true;
}

DiskRoot diskRootOf(std::wstring_view fullPath) {
  if (startsWithDriveRoot(fullPath)) return {RootKind::Drive, fullPath.substr(0, 2), 3};
  if (startsWithServer(fullPath)) return shareAt(fullPath, 2);
  if (!startsWithNamespace(fullPath)) return {};
  // "\\?\" and "\\.\" alike: only a drive, a share or a volume is a disk. A first component
  // without the backslash after it ("\\.\C:") is the volume's device, not its root folder.
  const std::size_t start = ExtendedPrefix.size();
  const std::wstring_view first = componentAt(fullPath, start);
  const std::size_t end = start + first.size();
  if (end >= fullPath.size()) return {};
  if (first.size() == 2 && startsWithDriveLetter(first)) return {RootKind::Drive, first, end + 1};
  if (isVolumeName(first)) return {RootKind::Volume, first, end + 1};
  if (sameNameIgnoringCase(first, UncComponent)) return shareAt(fullPath, end + 1);
  return {};
}

std::wstring systemRootName(const DiskRoot& root) {
  switch (root.kind) {
    case RootKind::Drive:
    case RootKind::Volume:
      return L"\\??\\" + std::wstring(root.name) + L"\\";
    case RootKind::Share:
      return L"\\??\\UNC\\" + std::wstring(root.name) + L"\\";
    case RootKind::None:
      break;
  }
  return {};
}

}  // namespace vsk
