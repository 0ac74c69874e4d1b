#include "framework/platform/files/AdministrationOwner.h"

#include "framework/platform/core/Win.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vsk {

namespace {

static_assert(LinkChangeRights == (FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES | DELETE | WRITE_DAC |
                                   WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL));
static_assert(FolderEntryChangeRights ==
              (FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
               WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL));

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

bool onlyAdministrationMay(const void* acl, std::uint32_t rights) {
  if (acl == nullptr) return false;
  auto* list = const_cast<ACL*>(static_cast<const ACL*>(acl));
  for (DWORD i = 0; i < list->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(list, i, &entry)) return false;
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    if ((header->AceFlags & INHERIT_ONLY_ACE) != 0) continue;
    switch (header->AceType) {
      case ACCESS_ALLOWED_ACE_TYPE:
      case ACCESS_ALLOWED_CALLBACK_ACE_TYPE: {
        // The same layout: the header, the mask, then the SID.
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        if ((allowed->Mask & rights) != 0 && !isAdministrationOwner(&allowed->SidStart))
          return false;
        break;
      }
      case ACCESS_ALLOWED_COMPOUND_ACE_TYPE:
      case ACCESS_ALLOWED_OBJECT_ACE_TYPE:
      case ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE:
        // Their SID lies behind fields of their own; whoever it is, the mask right after the
        // header says whether it grants any of them.
        if ((static_cast<const ACCESS_ALLOWED_ACE*>(entry)->Mask & rights) != 0) return false;
        break;
      default:
        break;  // denying and auditing entries
    }
  }
  return true;
}

}  // namespace vsk
