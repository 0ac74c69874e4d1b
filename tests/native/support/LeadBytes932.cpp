// The lead bytes of the native build: those of code page 932 (0x81 to 0x9F and 0xE0 to 0xFC), so
// that the string operations' tests and fuzz passes also run over a double-byte code page, where
// the trail byte of a character can be 0x5C or an ASCII letter ("ソ" is 83 5C, "ア" is 83 41).
#include "framework/platform/text/LeadBytes.h"

namespace vsk {

bool isLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC);
}

}  // namespace vsk
