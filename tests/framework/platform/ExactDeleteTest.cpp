// The checks of the exact delete that need no system. A mapped network drive and a subst drive
// cannot be made under Wine (its drives are Unix folders, and it has no network redirector), so
// what Microsoft documents them to give as the final path is fed in here: a mapped drive's file
// is "\\?\UNC\server\share\...", a subst drive's is on the folder it stands for. The real deletes
// run end to end in tests/e2e/NamedObjectTest.cpp.

#include "framework/platform/ExactDelete.h"

#include "framework/platform/Win.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ExactDeleteTest, TheObjectReachedMustBeAtThePathNamed) {
  struct Row {
    const char* what;
    const wchar_t* fullPath;
    const wchar_t* finalPath;
    const wchar_t* rootFinalPath;  // the final path of the name's root, or empty
    bool named;
  };
  const Row rows[] = {
      {"local file", L"C:\\data\\x.log", L"\\\\?\\C:\\data\\x.log", L"", true},
      {"case differs", L"c:\\DATA\\X.LOG", L"\\\\?\\C:\\data\\x.log", L"", true},
      {"a folder on the way is a link elsewhere", L"C:\\data\\logs\\x.log",
       L"\\\\?\\C:\\other\\x.log", L"\\\\?\\C:\\", false},
      {"the last component is a link", L"C:\\data\\x.log", L"\\\\?\\C:\\data\\keep.log",
       L"\\\\?\\C:\\", false},
      {"a link to another drive", L"C:\\data\\x.log", L"\\\\?\\D:\\data\\x.log", L"\\\\?\\C:\\",
       false},
      {"a name on the way is longer", L"C:\\data\\x.log", L"\\\\?\\C:\\data2\\x.log",
       L"\\\\?\\C:\\", false},
      {"extended-length name", L"\\\\?\\C:\\t\\x.log.", L"\\\\?\\C:\\t\\x.log.", L"", true},
      {"UNC name", L"\\\\srv\\share\\x.log", L"\\\\?\\UNC\\srv\\share\\x.log", L"", true},
      {"extended UNC name", L"\\\\?\\UNC\\srv\\share\\x.log", L"\\\\?\\UNC\\srv\\share\\x.log", L"",
       true},
      {"mapped network drive", L"Z:\\logs\\x.log", L"\\\\?\\UNC\\srv\\share\\logs\\x.log",
       L"\\\\?\\UNC\\srv\\share\\", true},
      {"mapped network drive, a link on the share", L"Z:\\logs\\x.log",
       L"\\\\?\\UNC\\srv\\share\\other\\x.log", L"\\\\?\\UNC\\srv\\share\\", false},
      {"mapped drive without its root's final path", L"Z:\\logs\\x.log",
       L"\\\\?\\UNC\\srv\\share\\logs\\x.log", L"", false},
      {"subst drive", L"S:\\x.log", L"\\\\?\\C:\\real\\x.log", L"\\\\?\\C:\\real", true},
      {"subst drive, a link below it", L"S:\\logs\\x.log", L"\\\\?\\C:\\real\\other\\x.log",
       L"\\\\?\\C:\\real", false},
      {"volume name", L"\\\\?\\Volume{1234}\\x.log", L"\\\\?\\C:\\x.log", L"\\\\?\\C:\\", true},
      {"a root's path on its volume", L"C:\\data\\x.log", L"\\data\\x.log", L"\\", true},
      {"trailing dots and blanks as Wine drops them", L"\\\\?\\C:\\t\\x.log. ",
       L"\\\\?\\C:\\t\\x.log", L"", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vsk::reachesNamedObject(row.fullPath, row.finalPath, row.rootFinalPath), row.named);
  }
}

// What the delete's open finds on Windows, where FILE_FLAG_OPEN_REPARSE_POINT opens a junction
// or a symbolic link itself; Wine follows its links in every open and cannot show these.
TEST(ExactDeleteTest, LinksAndTheOtherKindAreRefusedByTheirAttributes) {
  constexpr std::uint32_t File = FILE_ATTRIBUTE_ARCHIVE;
  constexpr std::uint32_t Folder = FILE_ATTRIBUTE_DIRECTORY;
  constexpr std::uint32_t Reparse = FILE_ATTRIBUTE_REPARSE_POINT;
  struct Row {
    const char* what;
    std::uint32_t attributes;
    std::uint32_t tag;
    vsk::DeleteKind kind;
    bool refused;
  };
  const Row rows[] = {
      {"a file", File, 0, vsk::DeleteKind::File, false},
      {"a folder", Folder, 0, vsk::DeleteKind::Folder, false},
      {"a folder for a file", Folder, 0, vsk::DeleteKind::File, true},
      {"a file for a folder", File, 0, vsk::DeleteKind::Folder, true},
      {"a junction", Folder | Reparse, IO_REPARSE_TAG_MOUNT_POINT, vsk::DeleteKind::Folder, true},
      {"a directory link", Folder | Reparse, IO_REPARSE_TAG_SYMLINK, vsk::DeleteKind::Folder, true},
      {"a folder of any other reparse point", Folder | Reparse, IO_REPARSE_TAG_DEDUP,
       vsk::DeleteKind::Folder, true},
      {"a file link", File | Reparse, IO_REPARSE_TAG_SYMLINK, vsk::DeleteKind::File, true},
      {"a deduplicated file", File | Reparse, IO_REPARSE_TAG_DEDUP, vsk::DeleteKind::File, false},
      {"a tag without the attribute counts for nothing", File, IO_REPARSE_TAG_SYMLINK,
       vsk::DeleteKind::File, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vsk::isRefusedObject(row.attributes, row.tag, row.kind), row.refused);
  }
}

TEST(ExactDeleteTest, DevicesAndRootsAreToldByTheirForm) {
  struct Row {
    const wchar_t* fullPath;
    bool device;
    std::size_t rootLength;
  };
  const Row rows[] = {
      {L"\\\\.\\CON", true, 0},
      {L"\\\\.\\NUL", true, 0},
      {L"\\\\?\\CON", true, 0},
      {L"\\\\.\\C:", true, 0},
      {L"\\\\.\\C:\\x.log", false, 7},
      {L"\\\\.\\pipe\\x", false, 9},
      {L"C:\\x.log", false, 3},
      {L"\\\\srv\\share\\x.log", false, 12},
      {L"\\\\srv", false, 0},
      {L"\\\\?\\C:\\x.log", false, 7},
      {L"\\\\?\\UNC\\srv\\share\\x.log", false, 18},
      {L"\\\\?\\Volume{1234}\\x.log", false, 17},
      {L"x.log", false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.fullPath)));
    EXPECT_EQ(vsk::isDevicePath(row.fullPath), row.device);
    EXPECT_EQ(vsk::rootLength(row.fullPath), row.rootLength);
  }
}

}  // namespace
