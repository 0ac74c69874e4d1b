// The path forms over crafted and arbitrary names. A crafted name is one of the forms a path can
// start with (a drive's root, a share, "\\?\" or "\\.\" with a drive, a volume, UNC or another
// component, a relative name), built from components the input chooses and followed by any rest;
// how it was built says where its disk root ends, what the root is called and which prefix tests
// hold, and diskRootOf and the prefix tests must say the same. Over any name, a root found is a
// piece of the name ending in its backslash, of the shape its kind says, and its verbatim form in
// the system's namespace ("\\?\" + systemRootName's rest) has the same root.
#include "framework/platform/files/PathForms.h"
#include "tests/native/fuzz/FuzzCheck.h"
#include "tests/native/fuzz/Model932.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using vsk::RootKind;

// What the building of a crafted name knows about it.
struct Expected {
  RootKind kind = RootKind::None;
  std::wstring name;             // the root's name; empty for none
  std::size_t length = 0;        // the root's length with its backslash; 0 for none
  bool driveRoot = false;        // "X:\" at the start, X an ASCII letter
  bool server = false;           // "\\server" at the start
  bool systemNamespace = false;  // "\\?\" or "\\.\" at the start
};

bool isAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

wchar_t lowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; }

bool sameIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// A component: any UTF-16 units but the backslash, which ends a component.
std::wstring component(FuzzedDataProvider& input, std::size_t longest) {
  std::wstring out(input.ConsumeIntegralInRange<std::size_t>(0, longest), L'\0');
  for (wchar_t& c : out) {
    c = static_cast<wchar_t>(input.ConsumeIntegral<std::uint16_t>());
    if (c == L'\\') c = L'_';
  }
  return out;
}

// The input's rest, as UTF-16 units: anything, backslashes too.
std::wstring rest(FuzzedDataProvider& input) {
  std::wstring out;
  while (input.remaining_bytes() >= 2)
    out.push_back(static_cast<wchar_t>(input.ConsumeIntegral<std::uint16_t>()));
  return out;
}

// "pipe", "mailslot" in the case the input picks, a near miss of them, or any component.
std::wstring shareName(FuzzedDataProvider& input) {
  static const wchar_t* const Named[] = {L"pipe",     L"PIPE",  L"Pipe", L"mailslot",
                                         L"MailSlot", L"pipes", L"pip",  L"mailslots"};
  if (input.ConsumeBool()) return component(input, 8);
  return Named[input.ConsumeIntegralInRange<std::size_t>(0, std::size(Named) - 1)];
}

bool isPipeOrMailslot(std::wstring_view share) {
  return sameIgnoringAsciiCase(share, L"pipe") || sameIgnoringAsciiCase(share, L"mailslot");
}

// "Volume{GUID}" with "Volume" in any case, its hex digits the input's; a spoilt one has a
// character of the input where a hex digit or a dash belongs, or loses its closing brace.
std::wstring volumeComponent(FuzzedDataProvider& input, bool& valid) {
  static const wchar_t Hex[] = L"0123456789abcdefABCDEF";
  std::wstring head = L"Volume{";
  for (wchar_t& c : head)
    if (input.ConsumeBool()) c = c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
  std::wstring guid(36, L'-');
  for (std::size_t i = 0; i < guid.size(); ++i)
    if (i != 8 && i != 13 && i != 18 && i != 23)
      guid[i] = Hex[input.ConsumeIntegralInRange<std::size_t>(0, std::size(Hex) - 2)];
  std::wstring text = head + guid + L"}";
  valid = true;
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {  // a character where the GUID has a digit or a dash
      const std::size_t at = head.size() + input.ConsumeIntegralInRange<std::size_t>(0, 35);
      const auto c = static_cast<wchar_t>(input.ConsumeIntegral<std::uint16_t>());
      const bool dash = at - head.size() == 8 || at - head.size() == 13 || at - head.size() == 18 ||
                        at - head.size() == 23;
      const bool hex =
          (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
      if (c != L'\\') {
        text[at] = c;
        valid = dash ? c == L'-' : hex;
      }
      break;
    }
    case 1:  // no closing brace
      text.pop_back();
      valid = false;
      break;
    default:
      break;
  }
  return text;
}

// A crafted name and what its building says of it.
std::wstring crafted(FuzzedDataProvider& input, Expected& expected) {
  const std::wstring prefix = input.ConsumeBool() ? L"\\\\?\\" : L"\\\\.\\";
  const bool backslashAfter = input.ConsumeIntegralInRange<int>(0, 7) != 0;
  switch (input.ConsumeIntegralInRange<int>(0, 6)) {
    case 0: {  // "X:\": a drive's root if X is a letter
      const auto letter = static_cast<wchar_t>(input.ConsumeIntegral<std::uint16_t>());
      const std::wstring name = std::wstring(1, letter) + L":" + rest(input);
      if (isAsciiLetter(letter) && name.size() >= 3 && name[2] == L'\\')
        expected = {RootKind::Drive, name.substr(0, 2), 3, true, false, false};
      return name;
    }
    case 1: {  // "\\server\share\"
      std::wstring server = component(input, 8);
      // "\\?\" and "\\.\" are the system's namespaces, no server.
      if (server == L"?" || server == L".") server.insert(0, L"s");
      const std::wstring share = shareName(input);
      const std::wstring root = L"\\\\" + server + L"\\" + share;
      expected.server = !server.empty();
      if (!server.empty() && !share.empty() && backslashAfter && !isPipeOrMailslot(share))
        expected = {RootKind::Share, server + L"\\" + share, root.size() + 1, false, true, false};
      return root + (backslashAfter ? L"\\" + rest(input) : L"");
    }
    case 2: {  // "\\?\X:\", "\\.\X:\"
      const auto letter = static_cast<wchar_t>(input.ConsumeIntegral<std::uint16_t>());
      const std::wstring root = prefix + std::wstring(1, letter == L'\\' ? L'_' : letter) + L":";
      expected.systemNamespace = true;
      if (isAsciiLetter(letter) && backslashAfter)
        expected = {RootKind::Drive, root.substr(4), root.size() + 1, false, false, true};
      return root + (backslashAfter ? L"\\" + rest(input) : L"");
    }
    case 3: {  // "\\?\Volume{GUID}\"
      bool valid = false;
      const std::wstring volume = volumeComponent(input, valid);
      const std::wstring root = prefix + volume;
      expected.systemNamespace = true;
      if (valid && backslashAfter)
        expected = {RootKind::Volume, volume, root.size() + 1, false, false, true};
      return root + (backslashAfter ? L"\\" + rest(input) : L"");
    }
    case 4: {  // "\\?\UNC\server\share\", "UNC" in any case
      std::wstring unc = L"UNC";
      for (wchar_t& c : unc)
        if (input.ConsumeBool()) c = lowerAscii(c);
      const std::wstring server = component(input, 8);
      const std::wstring share = shareName(input);
      const std::wstring root = prefix + unc + L"\\" + server + L"\\" + share;
      expected.systemNamespace = true;
      if (!server.empty() && !share.empty() && backslashAfter && !isPipeOrMailslot(share))
        expected = {RootKind::Share, server + L"\\" + share, root.size() + 1, false, false, true};
      return root + (backslashAfter ? L"\\" + rest(input) : L"");
    }
    case 5: {  // "\\?\pipe\x", "\\.\CON", GLOBALROOT: no disk
      static const wchar_t* const Others[] = {L"pipe", L"mailslot", L"GLOBALROOT",
                                              L"CON",  L"COM1",     L"Device",
                                              L"UNCX", L"C:x",      L"Volume{}"};
      const bool named = input.ConsumeBool();
      // "$" first: no drive letter, no volume and no UNC, whatever follows.
      const std::wstring first =
          named ? Others[input.ConsumeIntegralInRange<std::size_t>(0, std::size(Others) - 1)]
                : L"$" + component(input, 8);
      expected.systemNamespace = true;
      return prefix + first + (backslashAfter ? L"\\" + rest(input) : L"");
    }
    default: {  // relative ("ab..."), drive-relative ("C:x"), rooted without a drive ("\x")
      static const wchar_t* const Starts[] = {L"ab", L"C:x", L"\\x", L"\\\\\\x", L".\\", L"/"};
      const std::wstring start =
          Starts[input.ConsumeIntegralInRange<std::size_t>(0, std::size(Starts) - 1)];
      return start + rest(input);
    }
  }
}

// The root of any name keeps the promises of its kind.
void checkAnyRoot(std::wstring_view path) {
  const vsk::DiskRoot root = vsk::diskRootOf(path);
  const std::wstring systemName = vsk::systemRootName(root);
  if (root.kind == RootKind::None) {
    fuzz::require(root.length == 0 && root.name.empty(), "no root has no name and no length");
    fuzz::require(systemName.empty(), "no root has no name in the system's namespace");
    return;
  }
  fuzz::require(root.length > 0 && root.length <= path.size(), "a root lies within the name");
  fuzz::require(path[root.length - 1] == L'\\', "a root ends in its backslash");
  fuzz::require(!root.name.empty() && root.name.data() >= path.data() &&
                    root.name.data() + root.name.size() < path.data() + root.length,
                "the root's name lies in the name, before the backslash");
  switch (root.kind) {
    case RootKind::Drive:
      fuzz::require(root.name.size() == 2 && isAsciiLetter(root.name[0]) && root.name[1] == L':',
                    "a drive's root is named by its letter and a colon");
      break;
    case RootKind::Volume:
      fuzz::require(vsk::isVolumeName(root.name), "a volume's root is named Volume{GUID}");
      break;
    case RootKind::Share: {
      const std::size_t joint = root.name.find(L'\\');
      fuzz::require(joint != std::wstring_view::npos && joint > 0 && joint + 1 < root.name.size() &&
                        root.name.find(L'\\', joint + 1) == std::wstring_view::npos,
                    "a share's root is named server\\share");
      fuzz::require(!isPipeOrMailslot(root.name.substr(joint + 1)),
                    "a server's pipes and mailslots are no share");
      break;
    }
    case RootKind::None:
      break;
  }
  fuzz::require(systemName.starts_with(L"\\??\\") && systemName.ends_with(L"\\"),
                "the name in the system's namespace is \\??\\ and the root");
  const std::wstring verbatim = L"\\\\?\\" + systemName.substr(4);
  const vsk::DiskRoot again = vsk::diskRootOf(verbatim);
  fuzz::require(
      again.kind == root.kind && again.name == root.name && again.length == verbatim.size(),
      "the root's verbatim form has the same root");
}

// The ANSI drive test reads bytes: a character and a colon, the character no lead byte.
void checkAnsiDrive(FuzzedDataProvider& input) {
  const std::string name = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 4));
  const bool expected = name.size() >= 2 && name[1] == ':' && !fuzz::isLeadByte932(name[0]);
  fuzz::require(vsk::startsWithDrive(name) == expected,
                "an ANSI drive is a character other than a lead byte, then a colon");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  checkAnsiDrive(input);
  std::wstring path;
  if (input.ConsumeBool()) {
    Expected expected;
    path = crafted(input, expected);
    const vsk::DiskRoot root = vsk::diskRootOf(path);
    fuzz::require(root.kind == expected.kind, "the root is of the kind the name was built with");
    fuzz::require(root.name == expected.name, "the root has the name it was built with");
    fuzz::require(root.length == expected.length, "the root ends where it was built to end");
    const std::wstring_view view(path);
    fuzz::require(vsk::startsWithDriveRoot(view) == expected.driveRoot,
                  "a drive's root is told at the start");
    fuzz::require(vsk::startsWithServer(view) == expected.server, "a server is told at the start");
    fuzz::require(vsk::startsWithNamespace(view) == expected.systemNamespace,
                  "the system's namespaces are told at the start");
    fuzz::require(vsk::isVerbatimName(view) == view.starts_with(L"\\\\?\\"),
                  "a verbatim name starts with \\\\?\\");
    // The ANSI forms read an ASCII name as the UTF-16 ones do.
    std::string ascii;
    for (wchar_t c : path) ascii.push_back(c < 0x80 ? static_cast<char>(c) : '#');
    fuzz::require(vsk::startsWithDriveRoot(ascii) == expected.driveRoot &&
                      vsk::startsWithServer(ascii) == expected.server &&
                      vsk::startsWithNamespace(ascii) == expected.systemNamespace,
                  "the ANSI prefix tests agree with the UTF-16 ones");
  } else {
    path = rest(input);
  }
  checkAnyRoot(path);
  return 0;
}
