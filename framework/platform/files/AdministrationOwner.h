// Owners whose links no ordinary user can have made: SYSTEM (S-1-5-18), TrustedInstaller
// (S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464) and the Administrators group
// (S-1-5-32-544). An elevated administrator's new objects are owned by the Administrators group
// by default; where a policy ("System objects: Default owner for objects created by members of
// the Administrators group") makes them the administrator's own account, that account is an
// ordinary owner here.
#pragma once

#include <cstdint>
#include <span>

namespace vsk {

// authority is the SID's identifier authority (5 for NT AUTHORITY), subAuthorities its
// sub-authorities in order.
bool isAdministrationSid(std::uint64_t authority, std::span<const std::uint32_t> subAuthorities);

// The same for a SID in the system's form (a PSID); false for one that is not valid.
bool isAdministrationOwner(void* sid);

// Whether an object's access list (a PACL; nullptr for none, which lets everyone in) allows no
// one but SYSTEM, TrustedInstaller and the Administrators group to rewrite it. Writing its data or
// its attributes is enough to replace a link's target (FSCTL_SET_REPARSE_POINT asks for either),
// and changing the list grants that, while the owner stays who it was: so an administrator's link
// that an ordinary user may write is one that user could have aimed anywhere. Denying entries are
// not weighed (a refusal is the safe side), nor are entries that only pass on to new objects.
bool onlyAdministrationMayRewrite(const void* acl);

}  // namespace vsk
