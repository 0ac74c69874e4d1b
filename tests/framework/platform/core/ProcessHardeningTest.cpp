// The start-up hardening's calls, through its table of KERNEL32 entries. Wine 8 reports no
// mitigation policy as set (its GetProcessMitigationPolicy gives no flags, seen here), so what the
// program asks for can only be shown here; the start-up probe shows what a system reports.

#include "framework/platform/core/ProcessHardening.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

struct PolicyCall {
  int policy;
  std::uint32_t flags;
  SIZE_T size;
  bool operator==(const PolicyCall&) const = default;
};

std::vector<DWORD> directoryCalls;
std::vector<PolicyCall> policyCalls;
BOOL answer = TRUE;

BOOL WINAPI recordDirectories(DWORD flags) {
  directoryCalls.push_back(flags);
  return answer;
}

BOOL WINAPI recordPolicy(int policy, PVOID buffer, SIZE_T size) {
  policyCalls.push_back({policy, size == sizeof(DWORD) ? *static_cast<DWORD*>(buffer) : 0, size});
  return answer;
}

TEST(ProcessHardeningTest, SetsTheSearchFolderAndBothPoliciesAndIgnoresARefusal) {
  for (BOOL refuse : {FALSE, TRUE}) {
    SCOPED_TRACE(refuse ? "the system refuses every setting" : "the system accepts them");
    directoryCalls.clear();
    policyCalls.clear();
    answer = refuse ? FALSE : TRUE;
    vsk::hardenProcess(vsk::HardeningEntries{recordDirectories, recordPolicy});
    EXPECT_EQ(directoryCalls, std::vector<DWORD>{LOAD_LIBRARY_SEARCH_SYSTEM32});
    const std::vector<PolicyCall> expected = {
        {10, 0x1 | 0x2 | 0x4, sizeof(DWORD)},  // no remote, no low-label, system32 first
        {16, 0x1, sizeof(DWORD)},              // redirection trust enforced
    };
    EXPECT_EQ(policyCalls, expected);
  }
  // A system without the entries gets the error mode only.
  directoryCalls.clear();
  policyCalls.clear();
  vsk::hardenProcess(vsk::HardeningEntries{});
  EXPECT_TRUE(directoryCalls.empty());
  EXPECT_TRUE(policyCalls.empty());
  EXPECT_EQ(GetErrorMode() & SEM_FAILCRITICALERRORS, static_cast<UINT>(SEM_FAILCRITICALERRORS));
}

}  // namespace
