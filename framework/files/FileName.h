// A file name: a byte string in the ANSI code page with the name operations. Same representation
// as std::string, so any string converts to a FileName and back without loss.
#pragma once

#include <string>

namespace vsk {

// Flags of displayName.
enum DisplayFlags : unsigned {
  DisplayRelative = 1,  // relative to the current directory; an empty name shows as "<none>"
  DisplayNoQuotes = 2,  // no quotes around a name that holds a space
};

class FileName : public std::string {
 public:
  using std::string::string;
  FileName() = default;
  FileName(const std::string& text) : std::string(text) {}
  FileName(std::string&& text) : std::string(std::move(text)) {}

  // Negative, zero or positive as a sorts before, equal to or after b, ignoring case by the
  // system's ANSI upper-case mapping.
  static int compareNoCase(const std::string& a, const std::string& b);

  // Joins name to this folder with one backslash at the joint (none when the folder is empty):
  // the name's leading backslash takes the place of the folder's trailing one, a folder without
  // one gets one, and no other backslash of either side is taken away or added.
  FileName& appendName(const std::string& name);

  FileName fullPathOf() const;
  // Completes the name to its full path, whole whatever its length; an empty name becomes the
  // current directory. A name that cannot be completed exactly stays as it is: so does one whose
  // full path has no exact ANSI form (a current folder with a character outside the code page),
  // which the system then resolves against the very folder it was meant for.
  FileName& makeFullPath();
  // The process's current directory, whole; empty when it cannot be read or has no exact ANSI
  // form.
  FileName& currentDirectory();

  FileName root() const;       // "C:" or "\\server", or empty
  FileName extension() const;  // after the last dot of the last component, without the dot
  FileName namePart(bool keepExtension) const;
  FileName& stripExtension();
  bool endsWithBackslash() const;
  bool isRooted() const;
  bool isExistingFile() const;  // a file, not a folder

  // The form messages show; maxLength limits the part after the drive (0: no limit).
  FileName displayName(int maxLength, unsigned flags) const;
};

}  // namespace vsk
