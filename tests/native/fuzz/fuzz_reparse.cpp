// The reparse-data parser over buffers a link's maker could have written. A crafted buffer is laid
// out as REPARSE_DATA_BUFFER from a tag, flags, a substitute and a print name in either order,
// offsets, gaps and slack the input chooses: the target read must be the one the buffer was built
// to name (a junction's or an absolute link's "\??\x" as "\\?\x", a relative link's text as it
// stands, nothing for another tag, an empty name or one outside "\??\"). The same buffer cut short
// anywhere inside its data, or with a name's offset or length spoilt, names nothing. Arbitrary
// bytes give nothing or a target of the right form. Every buffer lies on the heap in exactly its
// size, so that AddressSanitizer stops the pass on any read past its end.
#include "framework/platform/files/ReparseData.h"
#include "tests/native/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The tags of winnt.h, written out here so that the native stand-in of <windows.h> is checked too.
constexpr std::uint32_t MountPointTag = 0xA0000003;
constexpr std::uint32_t SymlinkTag = 0xA000000C;
constexpr std::uint32_t SymlinkRelative = 1;  // SYMLINK_FLAG_RELATIVE
constexpr std::size_t HeaderSize = 8;         // tag, data length, reserved

using Bytes = std::vector<unsigned char>;
using Units = std::vector<std::uint16_t>;

void put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<unsigned char>(value & 0xFF);
  bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
  put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

Units units(FuzzedDataProvider& input, std::size_t longest) {
  Units out(input.ConsumeIntegralInRange<std::size_t>(0, longest));
  for (std::uint16_t& unit : out) unit = input.ConsumeIntegral<std::uint16_t>();
  return out;
}

Units unitsOf(std::wstring_view text) { return Units(text.begin(), text.end()); }

std::wstring textOf(const Units& name) { return std::wstring(name.begin(), name.end()); }

// The parse of bytes from a heap block of exactly their size.
std::optional<vsk::LinkTarget> parsed(const Bytes& bytes) {
  const auto block = std::make_unique<unsigned char[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), block.get());
  return vsk::linkTargetOf(block.get(), bytes.size());
}

struct Layout {
  Bytes bytes;
  std::size_t fieldsAt = HeaderSize;  // the substitute name's offset and length
  std::size_t pathBufferAt = 0;
  std::size_t dataEnd = 0;  // HeaderSize + the data length
  std::size_t substituteOffset = 0;
};

// REPARSE_DATA_BUFFER: the header, the names' offsets and lengths (and a symbolic link's flags),
// then the path buffer with a gap before each name and after the second.
Layout laidOut(FuzzedDataProvider& input, std::uint32_t tag, std::uint32_t flags,
               const Units& substitute, const Units& print) {
  const bool symlink = tag == SymlinkTag;
  const bool printFirst = input.ConsumeBool();
  const std::size_t gaps[] = {input.ConsumeIntegralInRange<std::size_t>(0, 3) * 2,
                              input.ConsumeIntegralInRange<std::size_t>(0, 3) * 2,
                              input.ConsumeIntegralInRange<std::size_t>(0, 3) * 2};
  const std::size_t slack = input.ConsumeIntegralInRange<std::size_t>(0, 5);
  Layout layout;
  layout.pathBufferAt = HeaderSize + (symlink ? 12 : 8);
  const Units& first = printFirst ? print : substitute;
  const Units& second = printFirst ? substitute : print;
  const std::size_t firstOffset = gaps[0];
  const std::size_t secondOffset = firstOffset + first.size() * 2 + gaps[1];
  const std::size_t bufferLength = secondOffset + second.size() * 2 + gaps[2];
  layout.dataEnd = layout.pathBufferAt + bufferLength;
  layout.substituteOffset = printFirst ? secondOffset : firstOffset;
  const std::size_t printOffset = printFirst ? firstOffset : secondOffset;

  Bytes& bytes = layout.bytes;
  bytes.assign(layout.dataEnd + slack, 0);
  for (unsigned char& byte : bytes) byte = input.ConsumeIntegral<unsigned char>();  // the gaps
  put32(bytes, 0, tag);
  put16(bytes, 4, static_cast<std::uint16_t>(layout.dataEnd - HeaderSize));
  put16(bytes, 8, static_cast<std::uint16_t>(layout.substituteOffset));
  put16(bytes, 10, static_cast<std::uint16_t>(substitute.size() * 2));
  put16(bytes, 12, static_cast<std::uint16_t>(printOffset));
  put16(bytes, 14, static_cast<std::uint16_t>(print.size() * 2));
  if (symlink) put32(bytes, 16, flags);
  for (std::size_t i = 0; i < first.size(); ++i)
    put16(bytes, layout.pathBufferAt + firstOffset + 2 * i, first[i]);
  for (std::size_t i = 0; i < second.size(); ++i)
    put16(bytes, layout.pathBufferAt + secondOffset + 2 * i, second[i]);
  return layout;
}

// What a buffer built from these names stands for.
std::optional<vsk::LinkTarget> targetBuiltFrom(std::uint32_t tag, std::uint32_t flags,
                                               const Units& substitute) {
  if (tag != MountPointTag && tag != SymlinkTag) return std::nullopt;
  if (substitute.empty()) return std::nullopt;
  const std::wstring name = textOf(substitute);
  if (tag == SymlinkTag && (flags & SymlinkRelative) != 0) return vsk::LinkTarget{name, true};
  if (name.compare(0, 4, L"\\??\\") != 0) return std::nullopt;
  return vsk::LinkTarget{L"\\\\?\\" + name.substr(4), false};
}

bool same(const std::optional<vsk::LinkTarget>& a, const std::optional<vsk::LinkTarget>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->path == b->path && a->relative == b->relative);
}

void checkCrafted(FuzzedDataProvider& input) {
  static const std::uint32_t Tags[] = {MountPointTag, SymlinkTag, SymlinkTag,
                                       0x8000000A,    0x80000017, 0};
  std::uint32_t tag = Tags[input.ConsumeIntegralInRange<std::size_t>(0, std::size(Tags) - 1)];
  if (tag == 0) tag = input.ConsumeIntegral<std::uint32_t>();
  const std::uint32_t flags = input.ConsumeIntegral<std::uint32_t>();
  Units substitute;
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      substitute = units(input, 40);
      break;
    case 1:  // the system's namespace and any rest
      substitute = unitsOf(L"\\??\\");
      for (std::uint16_t unit : units(input, 40)) substitute.push_back(unit);
      break;
    case 2:
      substitute = unitsOf(L"\\??\\C:\\Program Files\\x");
      break;
    default:
      substitute = unitsOf(input.ConsumeBool() ? L"..\\x" : L"\\Device\\HarddiskVolume1\\x");
      break;
  }
  const Units print = units(input, 20);
  Layout layout = laidOut(input, tag, flags, substitute, print);
  const std::optional<vsk::LinkTarget> expected = targetBuiltFrom(tag, flags, substitute);
  fuzz::require(same(parsed(layout.bytes), expected), "the target read is the one built in");

  // Cut anywhere inside the data: the lengths no longer fit.
  const Bytes cut(
      layout.bytes.begin(),
      layout.bytes.begin() + input.ConsumeIntegralInRange<std::size_t>(0, layout.dataEnd - 1));
  fuzz::require(!parsed(cut), "a buffer shorter than its data names nothing");

  // A name's offset or length odd, or reaching past the data.
  Bytes& spoilt = layout.bytes;
  const std::size_t available = layout.dataEnd - layout.pathBufferAt;
  switch (input.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
      put16(spoilt, 8, static_cast<std::uint16_t>(layout.substituteOffset + 1));
      break;
    case 1:
      put16(spoilt, 10, static_cast<std::uint16_t>(substitute.size() * 2 + 1));
      break;
    default:
      put16(spoilt, 10,
            static_cast<std::uint16_t>(available - layout.substituteOffset +
                                       2 * input.ConsumeIntegralInRange<std::size_t>(1, 4)));
      break;
  }
  fuzz::require(!parsed(spoilt), "a name that does not fit names nothing");
}

// Any bytes: nothing, or a target of the form its kind has.
void checkArbitrary(FuzzedDataProvider& input) {
  const std::string text = input.ConsumeRemainingBytesAsString();
  const Bytes bytes(text.begin(), text.end());
  const std::optional<vsk::LinkTarget> target = parsed(bytes);
  if (!target) return;
  fuzz::require(!target->path.empty(), "a target is never empty");
  // "\??\" becomes "\\?\": a target has as many units as the name it was read from.
  fuzz::require(HeaderSize + 8 + target->path.size() * 2 <= bytes.size(),
                "a target is no longer than the buffer holds");
  std::uint32_t tag = 0;
  for (int i = 3; i >= 0; --i) tag = tag << 8 | bytes[static_cast<std::size_t>(i)];
  fuzz::require(tag == MountPointTag || tag == SymlinkTag, "only links name a target");
  if (target->relative)
    fuzz::require(tag == SymlinkTag, "only a symbolic link is relative");
  else
    fuzz::require(target->path.compare(0, 4, L"\\\\?\\") == 0,
                  "an absolute target is in the \\\\?\\ form");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool())
    checkCrafted(input);
  else
    checkArbitrary(input);
  return 0;
}
