#include "tests/support/FileLocker.h"

#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

namespace testing_support {

FileLocker::~FileLocker() { release(); }

bool FileLocker::lock(const std::string& path, unsigned milliseconds, DWORD timeoutMs) {
  // The locker makes the marker once it holds the file; one left by an earlier locker would
  // signal too early.
  const std::string marker = path + ".locked";
  DeleteFileA(marker.c_str());
  if (!child.start(quoted(binaryPath("file_locker.exe")) + " " + quoted(path) + " " +
                   std::to_string(milliseconds)))
    return false;
  DWORD start = GetTickCount();
  while (!pathExists(marker)) {
    if (!child.running() || GetTickCount() - start > timeoutMs) return false;
    Sleep(10);
  }
  return true;
}

bool FileLocker::waitForRelease(DWORD timeoutMs) { return child.wait(timeoutMs); }

void FileLocker::release() {
  if (child.running()) {
    child.kill();
    // The system closes the file as the process goes; waiting for its end waits for that.
    child.wait(10000);
  }
}

}  // namespace testing_support
