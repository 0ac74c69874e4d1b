#include "framework/platform/processes/User32.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

// The case mapping without USER32 for ASCII texts must be the system's own, and texts with other
// bytes must reach the system.
TEST(User32Test, CaseMappingEqualsTheSystemsMapping) {
  const char* texts[] = {"",
                         "exe",
                         "EXE",
                         "Tool.Exe",
                         "C:\\Program Files (x86)\\TarviskCC.exe",
                         "[]^_`{|}~",
                         "\x7F@Z[a`z{",
                         "J\xFCrgen",
                         "\xC4\xD6\xDC\xE4\xF6\xFC\xFF",
                         "\x80\x9A\x8A"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::string upper = text;
    std::string lower = text;
    vsk::user32::charUpperBuff(upper);
    vsk::user32::charLowerBuff(lower);
    std::string systemUpper = text;
    std::string systemLower = text;
    CharUpperBuffA(systemUpper.data(), static_cast<DWORD>(systemUpper.size()));
    CharLowerBuffA(systemLower.data(), static_cast<DWORD>(systemLower.size()));
    EXPECT_EQ(upper, systemUpper);
    EXPECT_EQ(lower, systemLower);
  }
}

TEST(User32Test, StringsAndWindowsReachTheSystem) {
  std::array<char, 64> buffer{};
  // The test program carries the string table.
  EXPECT_EQ(vsk::user32::loadString(nullptr, 55297, buffer.data(), 64), 5);
  EXPECT_STREQ(buffer.data(), "error");
  EXPECT_EQ(vsk::user32::loadString(nullptr, 1, buffer.data(), 64), 0);

  // Without USER32 the enumeration would fail; the system's goes through (with or without windows).
  EXPECT_TRUE(vsk::user32::forEachTopLevelWindow([](HWND) { return true; }).value);
}

// An exception from the visit must not unwind through EnumWindows; it comes out of the wrapper
// once the walk has stopped, after the window that threw.
TEST(User32Test, AnExceptionOfTheVisitComesOutAfterTheWalk) {
  HWND window = CreateWindowExA(0, "STATIC", "user32-test", 0, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  int visited = 0;
  EXPECT_THROW(vsk::user32::forEachTopLevelWindow([&](HWND) -> bool {
                 ++visited;
                 throw std::runtime_error("visit");
               }),
               std::runtime_error);
  EXPECT_EQ(visited, 1);
  DestroyWindow(window);
}

// The same for the walk of a named desktop, whose visit runs on a thread of its own: the exception
// is carried back to the caller's thread and thrown there once that thread has ended.
TEST(User32Test, AnExceptionOfTheVisitOnADesktopsThreadComesOutInTheCaller) {
  HWND window = CreateWindowExA(0, "STATIC", "user32-test", 0, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  wchar_t name[256] = {};
  DWORD needed = 0;
  ASSERT_TRUE(GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name,
                                        sizeof name - sizeof name[0], &needed));
  int visited = 0;
  DWORD visitingThread = 0;
  EXPECT_THROW(vsk::user32::forEachWindowFromItsDesktop(name,
                                                        [&](HWND) -> bool {
                                                          ++visited;
                                                          visitingThread = GetCurrentThreadId();
                                                          throw std::runtime_error("visit");
                                                        }),
               std::runtime_error);
  EXPECT_EQ(visited, 1);
  EXPECT_NE(visitingThread, GetCurrentThreadId());
  DestroyWindow(window);
}

}  // namespace
