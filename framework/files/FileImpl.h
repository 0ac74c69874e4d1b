// The system side of a File.
#pragma once

#include "framework/files/FileName.h"
#include "framework/time/TimeStamp.h"

#include <cstdint>

namespace vsk {

// File::open puts a fresh object in place each time, so no position or handle carries over from an
// earlier opening.
class FileImpl {
 public:
  FileImpl() = default;
  FileImpl(const FileImpl&) = delete;
  FileImpl& operator=(const FileImpl&) = delete;

  // Virtual because File destroys its implementation through a pointer to this base.
  virtual ~FileImpl() = default;
  virtual void open(const char* name, unsigned mode) = 0;
  virtual std::uint32_t read(void* buffer, std::uint32_t count) = 0;
  virtual void write(const void* buffer, std::uint32_t count) = 0;
  virtual void create(const char* name, unsigned mode) = 0;
  virtual std::int64_t length() = 0;
  virtual std::int64_t size() = 0;
  virtual std::uint32_t position() = 0;
  virtual bool isOpen() const = 0;
  virtual std::uint32_t seek(std::int32_t position) = 0;
  virtual std::uint32_t seekToEnd() = 0;
  virtual void flush() = 0;
  // Cuts at the current position, which is why File::wipe rewinds first; failure comes back as
  // false, not as an exception.
  virtual bool truncate() = 0;
  virtual void getTimes(TimeStamp& created, TimeStamp& accessed, TimeStamp& written) = 0;
  virtual void setTimes(TimeStamp created, TimeStamp accessed, TimeStamp written) = 0;
  // Call it directly after the failed operation: FileImplWin reads the thread's last error, which
  // another system call may replace.
  [[noreturn]] virtual void raiseSystemError(std::int64_t messageId) = 0;

  const FileName& name() const { return fileName; }

 protected:
  FileName fileName;  // full path, from the last open or create
};

}  // namespace vsk
