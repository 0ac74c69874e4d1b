#include "framework/platform/files/DeleteWalk.h"

#include "framework/platform/core/Win.h"
#include "framework/platform/files/NtFileApi.h"
#include "framework/platform/files/PathForms.h"

#include <optional>
#include <vector>

namespace vsk {

namespace {

bool namesNoObject(SystemError error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NO_UNICODE_TRANSLATION:
    case ERROR_FILENAME_EXCED_RANGE:
      return true;
    default:
      return false;
  }
}

// In use by another program: a sharing violation, or an oplock of its being broken.
bool isSharingFailure(SystemError error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == nt::OplockBreakInProgressError;
}

DeleteResult result(DeleteOutcome what, SystemError error = NoSystemError) { return {what, error}; }

// A failure on the way to the last component: nothing by that name, a folder in use (tried again
// later), or - for every other reason, access denied on the folder the first - a name whose
// object cannot even be read.
DeleteResult wayFailure(SystemError error) {
  if (namesNoObject(error)) return result(DeleteOutcome::Missing, error);
  if (isSharingFailure(error)) return result(DeleteOutcome::Failed, error);
  return result(DeleteOutcome::Unreadable, error);
}

// A failure of the last open: the entry was listed, so the object is there; in use, read-only
// or protected, it may come free.
DeleteResult lastOpenFailure(SystemError error) {
  if (namesNoObject(error)) return result(DeleteOutcome::Missing, error);
  return result(DeleteOutcome::Failed, error);
}

bool isFolder(std::uint32_t attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// A reparse point that stands for another name. Wine lists its links with the attribute and no
// tag; no real reparse point has tag 0, so such an entry counts as a link too.
bool isLink(std::uint32_t attributes, std::uint32_t tag) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         (tag == 0 || IsReparseTagNameSurrogate(tag));
}
bool isLink(const WalkEntry& entry) { return isLink(entry.attributes, entry.reparseTag); }

// The same file id in the listing and on the handle, where both give one, all 128 bits of it: on
// ReFS two files may share the lower half. Without, the attributes alone tell, as they do on every
// file system: a link is listed as one wherever it stands.
bool sameFileId(const WalkEntry& entry, const WalkIdentity& reached) {
  return !entry.fileId.known() || !reached.fileId.known() || reached.fileId == entry.fileId;
}

// What a folder that may not be listed cannot tell: the entry as the object's own handle shows it.
WalkEntry entryOf(const WalkIdentity& reached) {
  return {reached.fileId, reached.attributes, reached.reparseTag};
}

// The object opened is the entry listed, and the open did not go elsewhere.
bool isTheEntry(const WalkEntry& entry, const WalkIdentity& reached) {
  return reached.onDisk && sameFileId(entry, reached) &&
         isFolder(reached.attributes) == isFolder(entry.attributes) &&
         !isLink(reached.attributes, reached.reparseTag);
}

// The open of a link reached the link itself, not its target.
bool isTheLinkItself(const WalkEntry& entry, const WalkIdentity& reached) {
  return reached.onDisk && sameFileId(entry, reached) &&
         (reached.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         reached.reparseTag == entry.reparseTag && entry.reparseTag != 0;
}

bool kindMatches(std::uint32_t attributes, DeleteKind kind) {
  return isFolder(attributes) == (kind == DeleteKind::Folder);
}

// A name in a "\\?\" path reaches the file system as written; these name no entry, and a
// wildcard in the listing's mask would match another one.
bool isEntryName(std::wstring_view component) {
  if (component.empty() || component == L"." || component == L"..") return false;
  return component.find_first_of(L"*?<>\"") == std::wstring_view::npos;
}

struct SplitPath {
  DiskRoot root;
  std::vector<std::wstring_view> components;
};

// The components after the root. A trailing backslash is part of a folder's name only.
std::optional<SplitPath> split(std::wstring_view path, DeleteKind kind) {
  SplitPath parts{diskRootOf(path), {}};
  std::wstring_view rest = path.substr(parts.root.length);
  if (kind == DeleteKind::Folder && rest.ends_with(L'\\')) rest.remove_suffix(1);
  while (true) {
    const std::size_t slash = rest.find(L'\\');
    parts.components.push_back(rest.substr(0, slash));
    if (slash == std::wstring_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  for (std::wstring_view component : parts.components)
    if (!isEntryName(component)) return std::nullopt;
  return parts;
}

std::wstring joined(std::wstring_view head, const std::vector<std::wstring_view>& components,
                    std::size_t from) {
  std::wstring path(head);
  for (std::size_t i = from; i < components.size(); ++i) {
    if (!path.empty() && !path.ends_with(L'\\')) path += L'\\';
    path += components[i];
  }
  return path;
}

// The path to walk next, with the link at components[at] replaced by its target. A relative
// target is resolved against the link's folder by its text, as the system resolves it; one that
// climbs above the root leads nowhere.
std::optional<std::wstring> throughLink(std::wstring_view path, const SplitPath& parts,
                                        std::size_t at, const LinkTarget& target) {
  if (!target.relative) return joined(target.path, parts.components, at + 1);
  std::vector<std::wstring_view> resolved(parts.components.begin(),
                                          parts.components.begin() + static_cast<long>(at));
  std::wstring_view rest = target.path;
  if (rest.starts_with(L'\\')) resolved.clear();  // relative to the root of the link's volume
  while (!rest.empty()) {
    const std::size_t slash = rest.find(L'\\');
    const std::wstring_view piece = rest.substr(0, slash);
    rest = slash == std::wstring_view::npos ? std::wstring_view() : rest.substr(slash + 1);
    if (piece.empty() || piece == L".") continue;
    if (piece == L"..") {
      if (resolved.empty()) return std::nullopt;
      resolved.pop_back();
      continue;
    }
    resolved.push_back(piece);
  }
  for (std::size_t i = at + 1; i < parts.components.size(); ++i)
    resolved.push_back(parts.components[i]);
  return joined(path.substr(0, parts.root.length), resolved, 0);
}

// One walk of path: the delete's result, or the path through a link to walk next.
struct Step {
  DeleteResult outcome;
  std::optional<std::wstring> next;
};

Step done(DeleteOutcome what, SystemError error = NoSystemError) { return {{what, error}, {}}; }
Step done(DeleteResult outcome) { return {outcome, {}}; }

// A link on the way, opened as itself: followed when an administrator's, else refused. Its
// target is read before its permissions, on the same handle, so that the target followed is one
// that only the administration could have written.
Step followLink(WalkObject& folder, std::wstring_view name, const WalkEntry& entry,
                std::wstring_view path, const SplitPath& parts, std::size_t at) {
  SystemResult<std::unique_ptr<WalkObject>> link = folder.open(name, WalkAccess::Link);
  if (!link.ok()) return done(wayFailure(link.error));
  const SystemResult<WalkIdentity> reached = link.value->identity();
  // The system went on to the target: the link's owner and target cannot be read (Wine).
  if (!reached.ok() || !isTheLinkItself(entry, reached.value)) return done(DeleteOutcome::Refused);
  const SystemResult<bool> local = link.value->onLocalFixedVolume();
  if (!local.ok() || !local.value) return done(DeleteOutcome::Refused, local.error);
  const SystemResult<LinkTarget> target = link.value->linkTarget();
  if (!target.ok()) return done(DeleteOutcome::Refused, target.error);
  for (auto [object, what] : {std::pair{link.value.get(), WalkChange::Link},
                              std::pair{&folder, WalkChange::FolderEntries}}) {
    const SystemResult<bool> trusted = object->changeableOnlyByAdministration(what);
    if (!trusted.ok() || !trusted.value) return done(DeleteOutcome::Refused, trusted.error);
  }
  std::optional<std::wstring> next = throughLink(path, parts, at, target.value);
  if (!next) return done(DeleteOutcome::Refused);
  return {{}, std::move(next)};
}

// The last component, with its entry as listed; none where its folder may not be listed, and then
// as the object's own handle shows it.
Step deleteLast(WalkObject& folder, std::wstring_view name, const std::optional<WalkEntry>& listed,
                DeleteKind kind) {
  if (listed && !kindMatches(listed->attributes, kind)) return done(DeleteOutcome::Refused);
  SystemResult<std::unique_ptr<WalkObject>> object = folder.open(name, WalkAccess::Delete);
  if (!object.ok()) return done(lastOpenFailure(object.error));
  const SystemResult<WalkIdentity> reached = object.value->identity();
  if (!reached.ok()) return done(lastOpenFailure(reached.error));
  const WalkEntry entry = listed ? *listed : entryOf(reached.value);
  if (!kindMatches(entry.attributes, kind)) return done(DeleteOutcome::Refused);
  // A link is deleted as the link, never its target: only where the open reached it itself.
  const bool same =
      isLink(entry) ? isTheLinkItself(entry, reached.value) : isTheEntry(entry, reached.value);
  if (!same) return done(DeleteOutcome::Refused);
  // On the same handle: the object checked is the object deleted. The system refuses a read-only
  // file (access denied) and a folder that is not empty; the object then stays.
  if (const SystemError error = object.value->markForDeletion(); error != NoSystemError)
    return done(DeleteOutcome::Failed, error);
  return done(DeleteOutcome::Deleted);
}

// The path up to and without components[count], as the walk reached that folder.
std::wstring_view folderPath(std::wstring_view path, const SplitPath& parts, std::size_t count) {
  if (count == 0) return path.substr(0, parts.root.length);
  const std::wstring_view last = parts.components[count - 1];
  return path.substr(0, static_cast<std::size_t>(last.data() - path.data()) + last.size());
}

// The deepest folder on the way that an earlier walk of the series checked, opened again through
// its handle: the folder and the number of components it stands for.
std::pair<std::unique_ptr<WalkObject>, std::size_t> walkedFolderOn(std::wstring_view path,
                                                                   const SplitPath& parts,
                                                                   const WalkedFolders* walked) {
  if (walked != nullptr) {
    for (std::size_t count = parts.components.size(); count-- > 0;) {
      WalkObject* kept = walked->find(folderPath(path, parts, count));
      if (kept == nullptr) continue;
      SystemResult<std::unique_ptr<WalkObject>> again = kept->open(L"", WalkAccess::Folder);
      if (again.ok()) return {std::move(again.value), count};
    }
  }
  return {nullptr, 0};
}

Step walkOnce(std::wstring_view path, DeleteKind kind, WalkFileSystem& files,
              WalkedFolders* walked) {
  // Nothing but a disk object is opened: a pipe's server could act with the caller's token, and
  // opening a serial port or a console can disturb its holder.
  const DiskRoot root = diskRootOf(path);
  if (root.kind == RootKind::None) return done(DeleteOutcome::Refused);
  const std::optional<SplitPath> parts = split(path, kind);
  if (!parts) return done(DeleteOutcome::Missing, ERROR_INVALID_NAME);

  // The folder the walk is in: owned here, or kept by the series for the walks after this one.
  auto [owned, at] = walkedFolderOn(path, *parts, walked);
  WalkObject* folder = owned.get();
  if (folder == nullptr) {
    SystemResult<std::unique_ptr<WalkObject>> opened = files.openRoot(systemRootName(root));
    if (!opened.ok()) return done(wayFailure(opened.error));
    owned = std::move(opened.value);
    // A drive letter is the caller's own, a subst or mapped one too; but it must stand for a disk.
    const SystemResult<WalkIdentity> rootIdentity = owned->identity();
    if (!rootIdentity.ok()) return done(wayFailure(rootIdentity.error));
    if (!rootIdentity.value.onDisk || !isFolder(rootIdentity.value.attributes))
      return done(DeleteOutcome::Refused);
    folder = walked != nullptr ? walked->keep(folderPath(path, *parts, 0), std::move(owned))
                               : owned.get();
  }

  const std::vector<std::wstring_view>& components = parts->components;
  for (;; ++at) {
    const std::wstring_view name = components[at];
    SystemResult<WalkEntry> entry = folder->entry(name);
    // Crossed but not listed: the open below tells what the listing would have.
    const bool listed = entry.ok() || entry.error != ERROR_ACCESS_DENIED;
    if (listed && !entry.ok()) return done(wayFailure(entry.error));
    if (at + 1 == components.size())
      return deleteLast(*folder, name, listed ? std::optional(entry.value) : std::nullopt, kind);
    if (listed && !isFolder(entry.value.attributes))
      return done(DeleteOutcome::Missing, ERROR_PATH_NOT_FOUND);
    if (listed && isLink(entry.value))
      return followLink(*folder, name, entry.value, path, *parts, at);

    SystemResult<std::unique_ptr<WalkObject>> child = folder->open(name, WalkAccess::Folder);
    if (!child.ok()) return done(wayFailure(child.error));
    const SystemResult<WalkIdentity> reached = child.value->identity();
    if (!reached.ok()) return done(wayFailure(reached.error));
    if (!listed) {
      entry.value = entryOf(reached.value);
      if (!reached.value.onDisk) return done(DeleteOutcome::Refused);
      if (!isFolder(entry.value.attributes))
        return done(DeleteOutcome::Missing, ERROR_PATH_NOT_FOUND);
      if (isLink(entry.value)) return followLink(*folder, name, entry.value, path, *parts, at);
    }
    if (!isTheEntry(entry.value, reached.value)) return done(DeleteOutcome::Refused);
    if (walked != nullptr) {
      folder = walked->keep(folderPath(path, *parts, at + 1), std::move(child.value));
    } else {
      owned = std::move(child.value);
      folder = owned.get();
    }
  }
}

}  // namespace

WalkedFolders::WalkedFolders() = default;
WalkedFolders::~WalkedFolders() = default;

WalkObject* WalkedFolders::find(std::wstring_view path) const {
  for (const auto& [folderPath, folder] : folders)
    if (folderPath == path) return folder.get();
  return nullptr;
}

WalkObject* WalkedFolders::keep(std::wstring_view path, std::unique_ptr<WalkObject> folder) {
  folders.emplace_back(std::wstring(path), std::move(folder));
  return folders.back().second.get();
}

DeleteResult walkAndDelete(std::wstring_view fullPath, DeleteKind kind, WalkFileSystem& files,
                           WalkedFolders* walked) {
  std::wstring path(fullPath);
  for (int links = 0;; ++links) {
    Step step = walkOnce(path, kind, files, walked);
    if (!step.next) return step.outcome;
    if (links == MostLinksFollowed) return result(DeleteOutcome::Refused);
    path = std::move(*step.next);
  }
}

}  // namespace vsk
