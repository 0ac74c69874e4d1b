#include "framework/platform/core/Handles.h"

#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <functional>
#include <string>

namespace {

using testing_support::Sandbox;

// An application-defined code (bit 29 set): no system call sets it, so only a close that leaves
// the thread's last error alone keeps it.
constexpr DWORD MarkedLastError = 0x20000000u | 4711u;

// Every way an owner closes what it holds: going out of scope, reset with another handle or none,
// and move assignment over it.
template <typename Owner>
void expectEveryCloseKeepsTheLastError(const std::function<typename Owner::Handle()>& open) {
  {
    Owner owner(open());
    ASSERT_TRUE(owner.valid());
    SetLastError(MarkedLastError);
  }
  EXPECT_EQ(GetLastError(), MarkedLastError) << "destructor";

  Owner owner(open());
  ASSERT_TRUE(owner.valid());
  typename Owner::Handle next = open();
  SetLastError(MarkedLastError);
  owner.reset(next);
  EXPECT_EQ(GetLastError(), MarkedLastError) << "reset with another handle";

  Owner other(open());
  ASSERT_TRUE(other.valid());
  SetLastError(MarkedLastError);
  owner = std::move(other);
  EXPECT_EQ(GetLastError(), MarkedLastError) << "move assignment";

  SetLastError(MarkedLastError);
  owner.reset();
  EXPECT_EQ(GetLastError(), MarkedLastError) << "reset to none";
  EXPECT_FALSE(owner.valid());
}

TEST(HandlesTest, ClosingAnOwnerOfEachKindKeepsTheLastError) {
  Sandbox box{"C:\\tvsweep-tests\\handles"};
  box.makeFile("held.txt");
  const std::string heldFile = box.path("held.txt");

  {
    SCOPED_TRACE("kernel object");
    expectEveryCloseKeepsTheLastError<vsk::KernelHandle>(
        [] { return CreateEventA(nullptr, TRUE, FALSE, nullptr); });
  }
  {
    SCOPED_TRACE("file");
    expectEveryCloseKeepsTheLastError<vsk::FileHandle>([&] {
      return CreateFileA(heldFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    });
  }
  {
    SCOPED_TRACE("snapshot");
    expectEveryCloseKeepsTheLastError<vsk::SnapshotHandle>(
        [] { return CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0); });
  }
  {
    SCOPED_TRACE("registry key");
    expectEveryCloseKeepsTheLastError<vsk::RegistryKey>([] {
      HKEY key = nullptr;
      RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key);
      return key;
    });
  }
  {
    SCOPED_TRACE("module");
    // Each load counts a reference to the already loaded DLL, each close gives one back.
    expectEveryCloseKeepsTheLastError<vsk::ModuleHandle>(
        [] { return LoadLibraryA("kernel32.dll"); });
  }
}

// Values that name no open object: a close of them fails. A successful close leaves the last
// error alone on its own, so only these show that the owner restores what a failing close set.
// The plain call is made first, so the row fails if the system no longer reports that failure
// through the last error (then the row would prove nothing).
TEST(HandlesTest, AFailingCloseKeepsTheLastErrorToo) {
  const auto unusedHandle = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x7ffffff0));
  const auto unusedKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7ffffff0));
  const auto unusedModule = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x7fff0000));

  struct Row {
    const char* what;
    std::function<void()> plainClose;
    std::function<void()> ownerClose;
  };
  const Row rows[] = {
      {"kernel object", [&] { CloseHandle(unusedHandle); },
       [&] { vsk::KernelHandle owner(unusedHandle); }},
      {"file", [&] { CloseHandle(unusedHandle); }, [&] { vsk::FileHandle owner(unusedHandle); }},
      {"module", [&] { FreeLibrary(unusedModule); },
       [&] { vsk::ModuleHandle owner(unusedModule); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetLastError(MarkedLastError);
    row.plainClose();
    ASSERT_NE(GetLastError(), MarkedLastError) << "the plain close no longer fails visibly";

    SetLastError(MarkedLastError);
    row.ownerClose();
    EXPECT_EQ(GetLastError(), MarkedLastError);
  }

  // RegCloseKey reports a failure only by its return value and leaves the last error alone, so
  // a key has no failing close to restore after; this checks that the reason for that holds.
  SetLastError(MarkedLastError);
  EXPECT_NE(RegCloseKey(unusedKey), ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), MarkedLastError);
}

}  // namespace
