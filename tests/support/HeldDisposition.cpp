#include "tests/support/HeldDisposition.h"

#include "framework/platform/core/Win.h"

#include <atomic>

namespace testing_support {

namespace {

HeldDisposition::Behaviour behaviour;
HANDLE cancelled = nullptr;        // manual reset: set by the first cancel that reaches a call
std::atomic<bool> waiting{false};  // a held call is in its wait
std::atomic<int> heldCount{0};
std::atomic<int> cancelCount{0};

bool isDisposition(int informationClass) {
  return informationClass == vsk::nt::FileDispositionInformationClass ||
         informationClass == vsk::nt::FileDispositionInformationExClass;
}

LONG NTAPI heldSetInformation(HANDLE handle, IO_STATUS_BLOCK* status, void* information,
                              ULONG length, int informationClass) {
  if (isDisposition(informationClass)) {
    ++heldCount;
    Sleep(behaviour.startDelayMs);
    ResetEvent(cancelled);
    waiting = true;
    const bool wasCancelled =
        WaitForSingleObject(cancelled, HeldDisposition::NeverCancelledMs) == WAIT_OBJECT_0;
    waiting = false;
    if (wasCancelled && !behaviour.completesWhenCancelled) return vsk::nt::CancelledStatus;
  }
  return vsk::nt::fileApi().setInformationFile(handle, status, information, length,
                                               informationClass);
}

BOOL WINAPI heldCancel(HANDLE) {
  ++cancelCount;
  if (!waiting) {
    SetLastError(ERROR_NOT_FOUND);
    return FALSE;
  }
  SetEvent(cancelled);
  return TRUE;
}

}  // namespace

HeldDisposition::HeldDisposition(Behaviour with)
    : set(vsk::nt::replaceSetInformationFileForTesting, &heldSetInformation),
      cancel(vsk::nt::replaceCancelSynchronousIoForTesting, &heldCancel) {
  behaviour = with;
  if (cancelled == nullptr) cancelled = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  heldCount = 0;
  cancelCount = 0;
}

HeldDisposition::HeldDisposition() : HeldDisposition(Behaviour{}) {}

HeldDisposition::~HeldDisposition() = default;

int HeldDisposition::held() { return heldCount; }
int HeldDisposition::cancels() { return cancelCount; }

}  // namespace testing_support
