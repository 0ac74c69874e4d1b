#include "framework/platform/files/ReparseData.h"

#include "framework/platform/core/Win.h"
#include "framework/platform/files/PathForms.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vsk {

namespace {

// The layout of REPARSE_DATA_BUFFER (ntifs.h) up to the names, read field by field.
constexpr std::size_t HeaderSize = 8;  // tag, data length, reserved
constexpr std::uint32_t SymlinkRelativeFlag = 1;

std::uint16_t read16(const unsigned char* at) {
  std::uint16_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

std::uint32_t read32(const unsigned char* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

std::optional<LinkTarget> linkTargetOf(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (size < HeaderSize + 8) return std::nullopt;
  const std::uint32_t tag = read32(bytes);
  const std::size_t dataLength = read16(bytes + 4);
  if (HeaderSize + dataLength > size) return std::nullopt;
  // Substitute name offset and length, print name offset and length; a symbolic link has its
  // flags after them. The offsets count from the path buffer.
  const unsigned char* fields = bytes + HeaderSize;
  std::size_t pathBuffer = HeaderSize + 8;
  std::uint32_t flags = 0;
  if (tag == IO_REPARSE_TAG_SYMLINK) {
    if (dataLength < 12) return std::nullopt;
    flags = read32(fields + 8);
    pathBuffer += 4;
  } else if (tag != IO_REPARSE_TAG_MOUNT_POINT) {
    return std::nullopt;
  }
  const std::size_t offset = read16(fields);
  const std::size_t length = read16(fields + 2);
  if (offset % 2 != 0 || length % 2 != 0 || pathBuffer + offset + length > HeaderSize + dataLength)
    return std::nullopt;
  // Unit by unit: the names are UTF-16, whatever the width of wchar_t where this is built (the
  // native fuzz build's is 32 bits).
  std::wstring name(length / 2, L'\0');
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<wchar_t>(read16(bytes + pathBuffer + offset + 2 * i));
  if (name.empty()) return std::nullopt;

  if (tag == IO_REPARSE_TAG_SYMLINK && (flags & SymlinkRelativeFlag) != 0)
    return LinkTarget{std::move(name), true};
  constexpr std::wstring_view DosDevices = L"\\??\\";
  if (!std::wstring_view(name).starts_with(DosDevices)) return std::nullopt;
  return LinkTarget{std::wstring(ExtendedPrefix) + name.substr(DosDevices.size()), false};
}

}  // namespace vsk
