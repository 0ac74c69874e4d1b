// A delete's disposition that another program's handle lease holds back: on Windows, setting it
// breaks the holder's Read-Handle lease (or its handle caching) and waits until the holder
// acknowledges the break, without a time limit ("Breaking Oplocks"); the waiting call can be
// cancelled. Wine has no oplocks, so nothing of its own ever waits there: while this lives, the
// walk's NtSetInformationFile of a disposition blocks until the walk's CancelSynchronousIo
// reaches it, and then reports STATUS_CANCELLED, or goes through (the holder acknowledged just as
// the cancel came). A disposition never cancelled goes through after NeverCancelledMs, so that a
// walk that waits for it shows as slow rather than hanging the test.
#pragma once

#include "framework/platform/files/NtFileApi.h"
#include "tests/support/ScopedReplacement.h"

#include <cstdint>

namespace testing_support {

class HeldDisposition {
 public:
  static constexpr std::uint32_t NeverCancelledMs = 5000;

  struct Behaviour {
    // How long the call takes to reach its wait; a cancel before that finds nothing to cancel
    // (ERROR_NOT_FOUND), as CancelSynchronousIo does for a thread not yet in a call.
    std::uint32_t startDelayMs = 0;
    // Whether a cancelled call goes through all the same: the operation completed normally,
    // one of the three ends CancelSynchronousIo names.
    bool completesWhenCancelled = false;
  };

  HeldDisposition();
  explicit HeldDisposition(Behaviour behaviour);
  HeldDisposition(const HeldDisposition&) = delete;
  HeldDisposition& operator=(const HeldDisposition&) = delete;
  ~HeldDisposition();

  // The dispositions held so far, and the cancels asked for (those that found nothing too).
  static int held();
  static int cancels();

 private:
  ScopedReplacement<vsk::nt::FileApi::SetInformationFileFn> set;
  ScopedReplacement<vsk::nt::CancelSynchronousIoFn> cancel;
};

}  // namespace testing_support
