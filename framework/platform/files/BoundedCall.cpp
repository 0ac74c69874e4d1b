#include "framework/platform/files/BoundedCall.h"

#include "framework/platform/core/Clock.h"
#include "framework/platform/core/Handles.h"
#include "framework/platform/files/NtFileApi.h"

#include <mutex>

namespace vsk {

namespace {

// How often a cancel is asked again while the call has not ended.
constexpr std::uint32_t CancelAgainMs = 10;

struct Worker {
  KernelHandle start{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  KernelHandle done{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  KernelHandle thread;
  // The call in hand; the events order the two threads' reads and writes of them.
  BoundedCallFn call = nullptr;
  void* context = nullptr;
  LONG status = 0;
  std::mutex oneAtATime;
};

DWORD WINAPI work(void* parameter) {
  Worker& worker = *static_cast<Worker*>(parameter);
  while (WaitForSingleObject(worker.start.get(), INFINITE) == WAIT_OBJECT_0) {
    worker.status = worker.call(worker.context);
    SetEvent(worker.done.get());
  }
  return 0;
}

Worker* madeWorker() {
  // Never destroyed: the thread waits on its events until the process ends, and a worker freed
  // at exit would leave it waiting on closed handles.
  auto* worker = new Worker;
  if (worker->start && worker->done)
    worker->thread.reset(CreateThread(nullptr, 0, work, worker, 0, nullptr));
  if (!worker->thread) {
    delete worker;
    return nullptr;
  }
  return worker;
}

Worker* theWorker() {
  static Worker* const worker = madeWorker();
  return worker;
}

}  // namespace

LONG callWithinBound(BoundedCallFn call, void* context, std::uint32_t boundMs) {
  Worker* worker = theWorker();
  if (worker == nullptr) return call(context);
  const std::lock_guard<std::mutex> held(worker->oneAtATime);
  worker->call = call;
  worker->context = context;
  SetEvent(worker->start.get());
  if (waitForSignal(worker->done.get(), boundMs)) return worker->status;
  // Only this call runs on the worker, so no cancel can reach another one: the next call starts
  // only after this one has ended.
  do {
    nt::cancelSynchronousIoFunction()(worker->thread.get());
  } while (!waitForSignal(worker->done.get(), CancelAgainMs));
  return worker->status;
}

}  // namespace vsk
