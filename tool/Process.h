// A small record of another process: found by the file name of its image, asked whether it still
// runs, asked through its top-level windows to quit, and terminated.
//
// A process is known to the system by its id only while something holds a handle to it: once it
// has ended and its last handle is closed, the id can pass to a new process. So the record, from
// find() on, holds one handle to the process found and makes every later check on that handle.
// The termination needs a handle with the terminate right and opens it by id: that reaches the
// same process only because the held handle keeps the id from being given to another.
#pragma once

#include "framework/files/FileName.h"
#include "framework/platform/core/Handles.h"
#include "framework/platform/core/SystemResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vsk {
struct ProcessApi;
}

// After each request the process gets this long to end before the next window is asked.
inline constexpr std::uint32_t RequestSpacingMs = 100;
// The requests of one walk over the windows stop once this long has passed since its start
// (across all windows and desktops): a program with thousands of windows that answers none
// would otherwise hold the run 100 ms for each of them. The last request asked before the time
// is up still gets its wait, so a walk takes at most this plus RequestSpacingMs.
inline constexpr std::uint32_t RequestTimeBoundMs = 10000;
// The kinds of request postToWindows takes, with the message each posts (lParam is always 0):
// 0 and 1 WM_CLOSE, 2 WM_SYSCOMMAND with SC_CLOSE, 3 WM_QUIT. Any other kind is refused.
inline constexpr int RequestKindClose = 0;
inline constexpr int RequestKindCloseToo = 1;
inline constexpr int RequestKindSystemClose = 2;
inline constexpr int RequestKindQuit = 3;

// How long a termination is waited for, until the system has released the process and its files.
inline constexpr std::uint32_t TerminationWaitMs = 5000;

// What became of the requests to a process's windows (askWindows).
enum class WindowRequests {
  // None made: the process was not found, the kind is not one of the four, or the caller's own
  // desktop could not be walked (which says nothing about the program's windows there).
  NotMade,
  // The process ended after one of them.
  Ended,
  // It still runs after every window it could see was asked (or it had none), or after the
  // requests' time ran out: it ignores them.
  Ignored,
  // It still runs, and the system refused a request on some desktop: it was not asked, so it
  // cannot have ignored the request.
  OutOfReach,
};

class Process {
 public:
  // A record of no process yet, over the shared process-function table.
  Process();
  // The record of the process with that id, as if find() had found it for that image name: the
  // record of this program itself, and a seam for tests. Tests that need other process functions
  // put them into the shared table (ProcessApi.h), which every record uses.
  Process(const std::string& imageName, std::int64_t knownId);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  // Sets the image name looked for and forgets the process found so far.
  void setImageName(const std::string& name);
  const vsk::FileName& getImageName() const { return imageName; }
  // -1 while no process has been found.
  std::int64_t getProcessId() const { return processId; }

  // Looks for a process other than this program whose image file name (last path component,
  // compared in UTF-16 without regard to case, so a look-alike never matches) is that of the image
  // name: the first in the caller's session, else the first anywhere. Holds a handle to it (none
  // when it cannot be opened: it then counts as not running).
  bool find();
  // Whether the process still runs. Reads the exit code only, so a process that ended with exit
  // code 259 (STILL_ACTIVE) still counts as running; one that cannot be opened does not.
  bool isRunning();
  // Whether the process runs in the caller's session: only there does the window enumeration see
  // its windows. One whose session cannot be read counts as another session's.
  bool inCallerSession();
  // Waits at most timeoutMs for the process to end; true when it has ended, or when it cannot be
  // watched (and so counts as not running).
  bool waitForEnd(std::uint32_t timeoutMs);
  // Terminates the process found, only while it still runs in the caller's session under the
  // image name looked for, then waits up to 5 s for the system to release it and its files. True
  // when the termination was started.
  bool terminate();
  // Posts the request of that kind to the root of each of the process's top-level windows: on
  // the caller's desktop, then on each other desktop from a thread put there, waiting up to 100 ms
  // after each for the process to end, until it has ended or RequestTimeBoundMs have passed.
  WindowRequests askWindows(int requestKind);
  // askWindows as a yes or no: true when the process still ran after the requests (Ignored or
  // OutOfReach); false when it ended, was not found, the caller's desktop could not be walked,
  // or the kind is not one of the four.
  bool postToWindows(int requestKind);

 private:
  // The handle to the process of processId, opened on the first need for that id and tried only
  // once: a later attempt could reach a new process that has been given the id meanwhile.
  const vsk::KernelHandle& watchHandle();
  void hold(std::int64_t id, vsk::KernelHandle handle);

  vsk::FileName imageName;
  std::int64_t processId = -1;
  vsk::ProcessApi* api;
  vsk::KernelHandle watched;
  std::int64_t watchedId = -1;
};

// The sessions in which a process other than this program runs whose image has that name, matched
// as find() matches it, each session once and in increasing order. A process whose session cannot
// be read is left out.
std::vector<std::uint32_t> sessionsRunning(const std::string& imageName);
// The caller's own session, or the error of reading it.
vsk::SystemResult<std::uint32_t> callerSession();

// The record of this program itself, made the first time isRunning() needs it and released by
// the framework's teardown.
extern Process* ownProcess;
