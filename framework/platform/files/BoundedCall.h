// A synchronous system call that may wait for another program without a limit, made on a worker
// thread and waited for at most a bound; past it, the call is cancelled (CancelSynchronousIo) and
// its own end is waited for, so that its status is always the one the call returned.
//
// The delete's disposition is such a call: setting it breaks another program's Read-Handle lease
// (or handle caching) on the file, and Windows then holds the call until that program acknowledges
// the break, "forever ... as there is no timeout"; the held call's IRP "is set into a cancelable
// state" (Microsoft, "Breaking Oplocks"). NtSetInformationFile has no asynchronous form to wait on
// instead: it takes no event and no APC. A cancelled call ends with STATUS_CANCELLED and did
// nothing; one the cancel came too late for ends as it would have ("CancelSynchronousIo": the
// completion status tells which).
#pragma once

#include "framework/platform/core/Win.h"

#include <cstdint>

namespace vsk {

// The call, with what it works on; it runs on the worker thread.
using BoundedCallFn = LONG (*)(void* context);

// Runs call(context) on the process's one worker thread, made on first use and kept until the
// process ends, and returns its status. After boundMs the call is cancelled, again every few
// milliseconds until it has ended (a cancel that comes before the call has begun finds nothing),
// and its end is waited for: a call that no cancel reaches (a driver that does not support
// cancellation) is waited for as long as it lasts. Without a worker (no thread could be made), the
// call is made on the calling thread, without a bound. One call at a time, from any thread. The
// worker runs with the process's token, never a caller's impersonation: the call must need none
// (a disposition's access was granted when its handle was opened).
LONG callWithinBound(BoundedCallFn call, void* context, std::uint32_t boundMs);

}  // namespace vsk
