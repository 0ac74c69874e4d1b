#include "framework/platform/files/NtFileApi.h"

#include "framework/platform/core/TestingHook.h"

namespace vsk::nt {

namespace {

// The functions the walk calls, taken from the table on first use.
FileApi::CreateFileFn& createFileSlot() {
  static FileApi::CreateFileFn slot = fileApi().createFile;
  return slot;
}

FileApi::SetInformationFileFn& setInformationFileSlot() {
  static FileApi::SetInformationFileFn slot = fileApi().setInformationFile;
  return slot;
}

CancelSynchronousIoFn& cancelSynchronousIoSlot() {
  static CancelSynchronousIoFn slot = &CancelSynchronousIo;
  return slot;
}

}  // namespace

const FileApi& fileApi() {
  static const FileApi api;  // looked up on the first delete
  return api;
}

FileApi::CreateFileFn replaceCreateFileForTesting(FileApi::CreateFileFn with) {
  return replaceForTesting(createFileSlot(), with, fileApi().createFile);
}

FileApi::CreateFileFn createFileFunction() { return createFileSlot(); }

FileApi::SetInformationFileFn replaceSetInformationFileForTesting(
    FileApi::SetInformationFileFn with) {
  return replaceForTesting(setInformationFileSlot(), with, fileApi().setInformationFile);
}

FileApi::SetInformationFileFn setInformationFileFunction() { return setInformationFileSlot(); }

CancelSynchronousIoFn replaceCancelSynchronousIoForTesting(CancelSynchronousIoFn with) {
  return replaceForTesting(cancelSynchronousIoSlot(), with, &CancelSynchronousIo);
}

CancelSynchronousIoFn cancelSynchronousIoFunction() { return cancelSynchronousIoSlot(); }

bool isUnknownRequest(LONG status) {
  return status == InvalidInfoClassStatus || status == InvalidParameterStatus ||
         status == NotSupportedStatus || status == NotImplementedStatus;
}

SystemError errorOf(LONG status) {
  const FileApi& api = fileApi();
  const SystemError error = api.usable() ? api.statusToError(status) : ERROR_GEN_FAILURE;
  return error != NoSystemError ? error : ERROR_GEN_FAILURE;
}

}  // namespace vsk::nt
