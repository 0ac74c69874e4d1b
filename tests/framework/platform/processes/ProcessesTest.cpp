// The process wrappers on the test program's own process: the snapshot walk, the image path
// through the grow loop from a buffer too small for it, and the session lookup.

#include "framework/platform/processes/Processes.h"

#include "framework/platform/text/ImageName.h"

#include <gtest/gtest.h>

#include <winternl.h>

#include <algorithm>
#include <string>

namespace {

struct SharedTable {
  vsk::ProcessApiUse api;
};

std::wstring ownFileName() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::wstring(vsk::lastPathComponent(std::wstring_view(path, length)));
}

TEST(ProcessesTest, TheListHoldsThisProcessUnderItsFileName) {
  SharedTable shared;
  vsk::SystemResult<std::vector<vsk::ProcessEntry>> processes = vsk::listProcesses(*shared.api);
  ASSERT_TRUE(processes.ok()) << processes.error;
  auto self =
      std::find_if(processes.value.begin(), processes.value.end(),
                   [](const vsk::ProcessEntry& e) { return e.id == GetCurrentProcessId(); });
  ASSERT_NE(self, processes.value.end());
  EXPECT_TRUE(vsk::imageFileNameIs(self->exeFile, ownFileName()));

  vsk::ProcessApi unusable;
  EXPECT_EQ(vsk::listProcesses(unusable).error, vsk::CallNotAvailable);
}

TEST(ProcessesTest, TheImagePathIsWholeFromATinyFirstBuffer) {
  SharedTable shared;
  vsk::SystemResult<vsk::KernelHandle> self = vsk::openProcessForWatching(GetCurrentProcessId());
  ASSERT_TRUE(self.ok());
  vsk::SystemResult<std::wstring> whole = vsk::processImagePath(*shared.api, self.value);
  vsk::SystemResult<std::wstring> grown = vsk::processImagePath(*shared.api, self.value, 1);
  ASSERT_TRUE(whole.ok()) << whole.error;
  ASSERT_TRUE(grown.ok()) << grown.error;
  EXPECT_EQ(grown.value, whole.value);
  EXPECT_TRUE(vsk::imageFileNameIs(whole.value, ownFileName()));
  EXPECT_EQ(vsk::processImagePath(vsk::ProcessApi(), self.value).error, vsk::CallNotAvailable);
}

TEST(ProcessesTest, TheSessionOfThisProcessIsTheSystems) {
  SharedTable shared;
  DWORD expected = 0;
  ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &expected));
  vsk::SystemResult<std::uint32_t> session =
      vsk::processSessionId(*shared.api, GetCurrentProcessId());
  ASSERT_TRUE(session.ok()) << session.error;
  EXPECT_EQ(session.value, expected);
}

// The rights a handle was opened with, as the system keeps them with the handle
// (OBJECT_BASIC_INFORMATION's GrantedAccess). Wine grants a process handle what was asked and
// checks nothing between processes, so only the recorded mask shows what the program asked for:
// across integrity levels Windows grants the limited query right and refuses the full one.
ACCESS_MASK grantedAccess(const vsk::KernelHandle& handle) {
  using QueryObjectFn = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<QueryObjectFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
  PUBLIC_OBJECT_BASIC_INFORMATION information{};
  if (query == nullptr || query(handle.get(), 0, &information, sizeof information, nullptr) != 0)
    return 0;
  return information.GrantedAccess;
}

TEST(ProcessesTest, TheHeldHandleHasTheLimitedQueryRightAloneAndTheOtherOnlyTermination) {
  vsk::SystemResult<vsk::KernelHandle> watching =
      vsk::openProcessForWatching(GetCurrentProcessId());
  ASSERT_TRUE(watching.ok()) << watching.error;
  EXPECT_EQ(grantedAccess(watching.value),
            static_cast<ACCESS_MASK>(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION));
  vsk::SystemResult<vsk::KernelHandle> terminating =
      vsk::openProcessForTermination(GetCurrentProcessId());
  ASSERT_TRUE(terminating.ok()) << terminating.error;
  EXPECT_EQ(grantedAccess(terminating.value), static_cast<ACCESS_MASK>(PROCESS_TERMINATE));
}

}  // namespace
