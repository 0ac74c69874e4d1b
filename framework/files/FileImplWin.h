// The Windows side of a File: the file functions on the open handle, the open itself through the
// file-system wrappers (framework/platform/files/FileOpen.h), and the table that turns the system's
// error codes into the framework's file messages.
#pragma once

#include "framework/files/FileImpl.h"
#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"

#include <cstdint>

namespace vsk {

class FileImplWin : public FileImpl {
 public:
  FileImplWin() = default;
  // Closes the handle. A close that fails is not reported: nothing can be done about it here, and
  // a destructor must not throw.
  ~FileImplWin() override = default;

  void open(const char* name, unsigned mode) override;
  std::uint32_t read(void* buffer, std::uint32_t count) override;
  void write(const void* buffer, std::uint32_t count) override;
  void create(const char* name, unsigned mode) override;
  std::int64_t length() override;
  std::int64_t size() override;
  std::uint32_t position() override;
  bool isOpen() const override;
  std::uint32_t seek(std::int32_t position) override;
  std::uint32_t seekToEnd() override;
  void flush() override;
  bool truncate() override;
  void getTimes(TimeStamp& created, TimeStamp& accessed, TimeStamp& written) override;
  void setTimes(TimeStamp created, TimeStamp accessed, TimeStamp written) override;
  // Raises the FileException that the thread's last error stands for; messageId is the message of
  // an error the table does not know.
  [[noreturn]] void raiseSystemError(std::int64_t messageId) override;

 private:
  // Raises the FileException that systemError stands for, as raiseSystemError does.
  [[noreturn]] void raiseError(std::int64_t messageId, DWORD systemError);

  FileHandle handle;
};

}  // namespace vsk
