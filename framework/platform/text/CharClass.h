// The white-space class of the default ("C") locale, written out so that neither the sign of char
// nor a locale set later can change it: 0x09 to 0x0D and the blank. (Case mapping: CaseMapping.h.)
#pragma once

namespace vsk {

constexpr bool isWhiteSpace(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x09 && byte <= 0x0D) || byte == ' ';
}

}  // namespace vsk
