#include "framework/platform/AdministrationOwner.h"

#include "framework/platform/Win.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vsk {

namespace {

constexpr std::uint64_t NtAuthority = 5;
constexpr std::array<std::uint32_t, 1> LocalSystem{18};
constexpr std::array<std::uint32_t, 2> Administrators{32, 544};
constexpr std::array<std::uint32_t, 6> TrustedInstaller{80,         956008885,  3418522649,
                                                        1831038044, 1853292631, 2271478464};

template <std::size_t N>
bool equals(std::span<const std::uint32_t> subAuthorities,
            const std::array<std::uint32_t, N>& sid) {
  return std::equal(subAuthorities.begin(), subAuthorities.end(), sid.begin(), sid.end());
}

}  // namespace

bool isAdministrationSid(std::uint64_t authority, std::span<const std::uint32_t> subAuthorities) {
  if (authority != NtAuthority) return false;
  return equals(subAuthorities, LocalSystem) || equals(subAuthorities, Administrators) ||
         equals(subAuthorities, TrustedInstaller);
}

bool isAdministrationOwner(void* sid) {
  if (sid == nullptr || !IsValidSid(sid)) return false;
  const SID_IDENTIFIER_AUTHORITY* identifier = GetSidIdentifierAuthority(sid);
  std::uint64_t authority = 0;
  for (BYTE part : identifier->Value) authority = (authority << 8) | part;
  const UCHAR count = *GetSidSubAuthorityCount(sid);
  std::vector<std::uint32_t> subAuthorities;
  subAuthorities.reserve(count);
  for (UCHAR i = 0; i < count; ++i) subAuthorities.push_back(*GetSidSubAuthority(sid, i));
  return isAdministrationSid(authority, subAuthorities);
}

}  // namespace vsk
