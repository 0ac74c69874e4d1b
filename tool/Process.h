// A small record of another process: found by the file name of its image, asked whether it still
// runs, asked through its top-level windows to quit, and terminated.
//
// A process is known to the system by its id only while something holds a handle to it: once it
// has ended and its last handle is closed, the id can pass to a new process. So the record, from
// find() on, holds one handle to the process found and makes every later check on that handle.
#pragma once

#include "framework/files/FileName.h"
#include "tool/ProcessApi.h"

#include <cstdint>
#include <string>

namespace vsk {

class Process {
 public:
  Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  // Sets the image name looked for and forgets the process found so far.
  void setImageName(const std::string& name);

  // Looks for a process, other than this program, whose image file name (the last path component
  // with its extension, without regard to case) is that of imageName: the first in the caller's
  // session, or, when there is none, the first anywhere. Stores its id and holds a handle to it
  // (none when it cannot be opened; it then counts as not running). A name without an exact ANSI
  // form matches nothing.
  bool find();
  // Whether the process still runs. Reads the exit code only, so a process that ended with exit
  // code 259 (STILL_ACTIVE) still counts as running; one that cannot be opened does not.
  bool isRunning();
  // Whether the process runs in the caller's session: only there does the window enumeration see
  // its windows. One whose session cannot be read counts as another session's.
  bool inCallerSession();
  // Waits at most timeoutMs for the process to end; true when it has ended, or when it cannot be
  // watched (and so counts as not running).
  bool waitForEnd(DWORD timeoutMs);
  // Terminates the process found, but only while that very process still runs in the caller's
  // session and its image name is the one looked for, and waits (at most 5 s) until it has gone:
  // the system only starts a termination, and releases the program's files once it is done. True
  // when the termination was started.
  bool terminate();
  // Posts the request of a kind (see requestKinds) to the root of each top-level window of the
  // process, 100 ms apart, until the process has ended. True when the process still ran after
  // every window had been asked (or it had none); false when it ended, was not found, the kind is
  // unknown or the enumeration failed.
  bool postToWindows(int requestKind);

  FileName imageName;
  std::int64_t processId = -1;
  ProcessApi* api = nullptr;

 private:
  // The handle to the process of processId, opened on the first need for that id and tried only
  // once: a later attempt could reach a new process that has been given the id meanwhile.
  HANDLE watchHandle();
  void hold(std::int64_t id, KernelHandle handle);

  KernelHandle watched_;
  std::int64_t watchedId_ = -1;
};

struct WindowRequest {
  UINT message;
  WPARAM wParam;
};

// The requests postToWindows posts, by kind; lParam is always 0.
inline constexpr WindowRequest requestKinds[] = {
    {WM_CLOSE, 0},
    {WM_CLOSE, 0},
    {WM_SYSCOMMAND, SC_CLOSE},
    {WM_QUIT, 0},
};

// The record of this program itself, made the first time isRunning() needs it and released by
// the framework's teardown.
extern Process* ownProcess;

}  // namespace vsk
