// A named file, opened on demand through an exchangeable implementation.
#pragma once

#include "framework/files/FileName.h"
#include "framework/platform/files/ExactDelete.h"

#include <cstdint>
#include <memory>

namespace vsk {

class FileImpl;

// Open-mode flags.
enum OpenMode : unsigned {
  ModeRead = 0x0001,
  ModeWrite = 0x0002,     // made if missing (unless ModeTruncate)
  ModeTruncate = 0x0004,  // with ModeWrite, ModeCreate or ModeSharedWrite: must exist, emptied
  ModeAppend = 0x0008,    // position at the end after open
  ModeHidden = 0x0040,
  ModeSystem = 0x0080,
  ModeCreate = 0x0200,       // made if missing, no access added
  ModeSharedRead = 0x0400,   // read access, others may read
  ModeSharedWrite = 0x0800,  // read and write sharing, write access, made if missing
  ModeNew = 0x1000,          // File::open fails with MessageFileAlreadyExists if the file exists
  ModeExisting = 0x2000,     // File::open fails with MessageFileNotFound if the file does not exist
  ModeWriteThrough = 0x8000,
};

// Wipe overwrites a file through one zeroed block of at most this size, written as often as needed.
inline constexpr std::uint32_t WipeChunkSize = 0xF000;

class File {
 public:
  explicit File(const FileName& name);
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Slot order: destructor, close, write, rewind, seekToEnd, setName, name, wipe.
  virtual ~File();
  // Closes an open file; an implementation left by a failed open stays.
  virtual void close();
  // write, rewind and seekToEnd on a File that was never opened raise MessageFileCannotBeOpened
  // with its name.
  virtual void write(const void* buffer, std::uint32_t count);
  virtual void rewind();
  virtual void seekToEnd();
  // nullptr gives an empty name. An open file keeps the name it was opened with.
  virtual void setName(const char* text);
  // Raises MessageBadFileOrFolder when the name is empty.
  virtual const FileName& name() const;
  // Overwrites the content with zeros and cuts the file to length 0; false when it is missing.
  virtual bool wipe();

  // Always starts from a new implementation, which stays (not open) when the open fails.
  void open(unsigned mode);
  // 0, the message id of the failure, or MessageFatalFreeText; never raises.
  std::int64_t flush();
  // Whether the file named was deleted, exactly that one (see ExactDelete.h): never one reached
  // through a link an ordinary user could have made, never a device. A file this object holds
  // open is not deleted, as the system refuses. Never raises.
  bool remove();
  // The same delete, with what kept the file when it stays; on the system's files or those given.
  DeleteOutcome removeWithOutcome();
  DeleteOutcome removeWithOutcome(WalkFileSystem& files);

  FileImpl* implementation() const { return impl.get(); }

 private:
  FileName fileName;
  std::unique_ptr<FileImpl> impl;
};

}  // namespace vsk
