// Where a path starts, for every form the program meets: the one place every path check uses.

#include "framework/platform/files/PathForms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathFormsTest, OnlyADriveAShareOrAVolumeIsADiskRoot) {
  using vsk::RootKind;
  struct Row {
    const wchar_t* path;
    RootKind kind;
    const wchar_t* systemRoot;  // as the walk opens it
    std::size_t length;
  };
  const Row rows[] = {
      {L"C:\\x.log", RootKind::Drive, L"\\??\\C:\\", 3},
      {L"c:\\", RootKind::Drive, L"\\??\\c:\\", 3},
      {L"\\\\srv\\share\\x.log", RootKind::Share, L"\\??\\UNC\\srv\\share\\", 12},
      {L"\\\\?\\C:\\x.log", RootKind::Drive, L"\\??\\C:\\", 7},
      {L"\\\\.\\C:\\x.log", RootKind::Drive, L"\\??\\C:\\", 7},
      {L"\\\\?\\UNC\\srv\\share\\x.log", RootKind::Share, L"\\??\\UNC\\srv\\share\\", 18},
      {L"\\\\.\\unc\\srv\\share\\x.log", RootKind::Share, L"\\??\\UNC\\srv\\share\\", 18},
      {L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789ABCDEF}\\x.log", RootKind::Volume,
       L"\\??\\Volume{01234567-89ab-cdef-0123-456789ABCDEF}\\", 49},
      // No disk object: never opened.
      {L"\\\\.\\pipe\\x", RootKind::None, L"", 0},
      {L"\\\\?\\pipe\\x", RootKind::None, L"", 0},
      {L"\\\\.\\PIPE\\x", RootKind::None, L"", 0},
      {L"\\\\?\\GLOBALROOT\\Device\\NamedPipe\\x", RootKind::None, L"", 0},
      {L"\\\\.\\GLOBALROOT\\??\\pipe\\x", RootKind::None, L"", 0},
      {L"\\\\.\\mailslot\\x", RootKind::None, L"", 0},
      {L"\\\\srv\\pipe\\x", RootKind::None, L"", 0},
      {L"\\\\localhost\\PIPE\\x", RootKind::None, L"", 0},
      {L"\\\\srv\\MailSlot\\x", RootKind::None, L"", 0},
      {L"\\\\.\\CON", RootKind::None, L"", 0},
      {L"\\\\?\\NUL", RootKind::None, L"", 0},
      {L"\\\\.\\COM1\\x", RootKind::None, L"", 0},
      {L"\\\\.\\C:", RootKind::None, L"", 0},
      {L"\\\\.\\1:\\x", RootKind::None, L"", 0},
      {L"\\\\?\\Volume{0123}\\x", RootKind::None, L"", 0},
      {L"\\\\?\\UNC\\srv", RootKind::None, L"", 0},
      {L"\\\\srv\\share", RootKind::None, L"", 0},
      {L"\\\\srv", RootKind::None, L"", 0},
      {L"C:x.log", RootKind::None, L"", 0},
      {L"x.log", RootKind::None, L"", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.path)));
    const vsk::DiskRoot root = vsk::diskRootOf(row.path);
    EXPECT_EQ(root.kind, row.kind);
    EXPECT_EQ(vsk::systemRootName(root), row.systemRoot);
    EXPECT_EQ(root.length, row.length);
  }
}

// The path parser reads any character before a colon as a drive, a lead byte excepted; only a
// letter is a disk's drive.
TEST(PathFormsTest, ADriveAsTheParserReadsItAndADisksDriveLetter) {
  struct Row {
    const char* name;
    bool drive;        // as the path parser reads it
    bool driveLetter;  // a disk's
    bool driveRoot;
    bool server;
    bool namespaceForm;
  };
  const Row rows[] = {
      {"C:\\x", true, true, true, false, false},
      {"z:x", true, true, false, false, false},
      {"1:\\x", true, false, false, false, false},
      {"\\\\srv\\s", false, false, false, true, false},
      {"\\\\?\\C:\\x", false, false, false, false, true},
      {"\\\\.\\C:\\x", false, false, false, false, true},
      {"\\\\\\x", false, false, false, false, false},
      {"\\x", false, false, false, false, false},
      {"C", false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(vsk::startsWithDrive(row.name), row.drive);
    EXPECT_EQ(vsk::startsWithDriveLetter(row.name), row.driveLetter);
    EXPECT_EQ(vsk::startsWithDriveRoot(row.name), row.driveRoot);
    EXPECT_EQ(vsk::startsWithServer(row.name), row.server);
    EXPECT_EQ(vsk::startsWithNamespace(row.name), row.namespaceForm);
  }
}

}  // namespace
