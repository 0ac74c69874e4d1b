// What a link's reparse data says it stands for, from bytes laid out as FSCTL_GET_REPARSE_POINT
// hands them out: Wine has no reparse data to read.

#include "framework/platform/files/ReparseData.h"

#include "framework/platform/core/Win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The reparse data of a junction or a symbolic link with that substitute name.
std::vector<unsigned char> reparseData(std::uint32_t tag, const std::wstring& substitute,
                                       std::uint32_t flags) {
  const bool symlink = tag == IO_REPARSE_TAG_SYMLINK;
  const std::size_t names = substitute.size() * sizeof(wchar_t);
  const std::size_t fields = 8 + (symlink ? 4 : 0);
  std::vector<unsigned char> data(8 + fields + names);
  auto put16 = [&](std::size_t at, std::size_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    std::memcpy(&data[at], &v, 2);
  };
  std::memcpy(&data[0], &tag, 4);
  put16(4, fields + names);
  put16(8, 0);       // substitute name offset
  put16(10, names);  // and length
  if (symlink) std::memcpy(&data[16], &flags, 4);
  std::memcpy(&data[8 + fields], substitute.data(), names);
  return data;
}

TEST(ReparseDataTest, TheTargetComesFromTheSubstituteNameOfAJunctionOrASymbolicLink) {
  struct Row {
    const char* what;
    std::uint32_t tag;
    const wchar_t* substitute;
    std::uint32_t flags;
    bool found;
    const wchar_t* target;
    bool relative;
  };
  const Row rows[] = {
      {"junction", IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\D:\\Moved", 0, true, L"\\\\?\\D:\\Moved",
       false},
      {"mount point", IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\Volume{1}\\", 0, true,
       L"\\\\?\\Volume{1}\\", false},
      {"absolute symbolic link", IO_REPARSE_TAG_SYMLINK, L"\\??\\UNC\\srv\\s", 0, true,
       L"\\\\?\\UNC\\srv\\s", false},
      {"relative symbolic link", IO_REPARSE_TAG_SYMLINK, L"..\\x", 1, true, L"..\\x", true},
      {"a device path", IO_REPARSE_TAG_SYMLINK, L"\\Device\\NamedPipe\\x", 0, false, L"", false},
      {"another tag", IO_REPARSE_TAG_DEDUP, L"\\??\\D:\\x", 0, false, L"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<unsigned char> data = reparseData(row.tag, row.substitute, row.flags);
    const std::optional<vsk::LinkTarget> target = vsk::linkTargetOf(data.data(), data.size());
    ASSERT_EQ(target.has_value(), row.found);
    if (!target) continue;
    EXPECT_EQ(target->path, row.target);
    EXPECT_EQ(target->relative, row.relative);
    // Cut short, the same data says nothing.
    EXPECT_FALSE(vsk::linkTargetOf(data.data(), data.size() - 2).has_value());
  }
}

}  // namespace
