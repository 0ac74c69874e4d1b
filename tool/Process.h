// A small record of another process: found by the file name of its image, asked whether it still
// runs, asked through its top-level windows to quit, and terminated.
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

  // Looks for the first process, other than this program, whose image file name (the last path
  // component with its extension, without regard to case) is that of imageName; stores its id.
  bool find();
  // Whether the process still runs. Reads the exit code only, so a process that ended with exit
  // code 259 (STILL_ACTIVE) still counts as running; one that cannot be opened does not.
  bool isRunning();
  // Terminates the process found, but only while that very process still runs and its image name
  // is still the one looked for: once the process has ended, its id may belong to another one.
  bool terminate();
  // Posts the request of a kind (see requestKinds) to the root of each top-level window of the
  // process, 100 ms apart, until the process has ended. True when the process still ran after
  // every window had been asked (or it had none); false when it ended, was not found, the kind is
  // unknown or the enumeration failed.
  bool postToWindows(int requestKind);

  FileName imageName;
  std::int64_t processId = -1;
  ProcessApi* api = nullptr;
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
