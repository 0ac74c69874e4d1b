#include "framework/platform/text/LeadBytes.h"

#include "framework/platform/core/Win.h"

#include <array>

namespace vsk {

namespace {

// Read once: the ANSI code page of a process does not change while it runs. GetCPInfo gives the
// lead-byte ranges as up to five pairs, ended by a pair of zeros; a code page without lead bytes
// (every single-byte one, and UTF-8, whose MaxCharSize is 4) gives none, and so does a failed call.
std::array<bool, 256> readLeadBytes() {
  std::array<bool, 256> lead{};
  CPINFO info{};
  if (!GetCPInfo(CP_ACP, &info)) return lead;
  for (std::size_t i = 0; i + 1 < MAX_LEADBYTES; i += 2) {
    const unsigned first = info.LeadByte[i];
    const unsigned last = info.LeadByte[i + 1];
    if (first == 0 && last == 0) break;
    for (unsigned byte = first; byte <= last && byte < lead.size(); ++byte) lead[byte] = true;
  }
  return lead;
}

}  // namespace

bool isLeadByte(char byte) {
  static const std::array<bool, 256> lead = readLeadBytes();
  return lead[static_cast<unsigned char>(byte)];
}

}  // namespace vsk
