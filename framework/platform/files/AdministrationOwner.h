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

// The rights that change a link where it stands: writing its data or its attributes replaces its
// target (FSCTL_SET_REPARSE_POINT asks for either), taking ownership or changing its permissions
// grants that, and deleting it lets it be moved (a rename) into another folder, on the way of
// another name. Generic rights as they map for files.
inline constexpr std::uint32_t LinkChangeRights = 0x00000002     // FILE_WRITE_DATA
                                                  | 0x00000100   // FILE_WRITE_ATTRIBUTES
                                                  | 0x00010000   // DELETE
                                                  | 0x00040000   // WRITE_DAC
                                                  | 0x00080000   // WRITE_OWNER
                                                  | 0x40000000   // GENERIC_WRITE
                                                  | 0x10000000;  // GENERIC_ALL
// The rights that change which entries a folder holds: adding one (a file, or a folder, which a
// junction is) brings a link moved from elsewhere, removing one lets a link be moved out, and
// deleting the folder itself moves it with its links. Taking ownership or changing the
// permissions grants these; GENERIC_WRITE maps to both adding rights.
inline constexpr std::uint32_t FolderEntryChangeRights = 0x00000002     // FILE_ADD_FILE
                                                         | 0x00000004   // FILE_ADD_SUBDIRECTORY
                                                         | 0x00000040   // FILE_DELETE_CHILD
                                                         | 0x00010000   // DELETE
                                                         | 0x00040000   // WRITE_DAC
                                                         | 0x00080000   // WRITE_OWNER
                                                         | 0x40000000   // GENERIC_WRITE
                                                         | 0x10000000;  // GENERIC_ALL

// Whether an object's access list (a PACL; nullptr for none, which lets everyone in) grants any
// of rights to no one but SYSTEM, TrustedInstaller and the Administrators group. So an
// administrator's link that an ordinary user may change is one that user could have aimed
// anywhere or put anywhere. Denying entries are not weighed (a refusal is the safe side), nor are
// entries that only pass on to new objects. The owner's implicit right to change the list is the
// caller's to weigh, by the owner (isAdministrationOwner).
bool onlyAdministrationMay(const void* acl, std::uint32_t rights);

}  // namespace vsk
