// A second process (the file_locker fixture) that holds a file open without any sharing.
#pragma once

#include "tests/support/Child.h"

#include <string>

namespace testing_support {

class FileLocker {
 public:
  FileLocker() = default;
  FileLocker(const FileLocker&) = delete;
  FileLocker& operator=(const FileLocker&) = delete;
  ~FileLocker();  // ends the locker if it still runs

  // Starts the locker on path (made empty if missing), to hold it for milliseconds (0: until
  // released), and returns once the lock is held; false if that did not happen within timeoutMs.
  bool lock(const std::string& path, unsigned milliseconds, DWORD timeoutMs = 30000);
  // Waits up to timeoutMs for the locker to let go by itself; true when it has.
  bool waitForRelease(DWORD timeoutMs);
  // Ends the locker now and returns once the file is free.
  void release();

 private:
  Child child;
};

}  // namespace testing_support
