// The console that an installer's console program shares with the program is the caller's: its
// input mode is the same afterwards as before, whatever the caller had chosen.

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "tests/support/Child.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Quick-edit, insert and extended flags and window input besides processed line input with echo:
// neither 7 nor the mode a new console starts with (0x1F7 under Wine).
constexpr DWORD CallersMode = 0x1E7;

vsk::FileHandle consoleInput() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return vsk::FileHandle(CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                                     nullptr));
}

TEST(ConsoleModeTest, TheCallersInputModeIsTheSameAfterTheRun) {
  vsk::FileHandle input = consoleInput();
  if (!input.valid()) {
    // Started without a terminal, Wine gives the test a console that has no input; a console of
    // its own works headless too.
    FreeConsole();
    AllocConsole();
    input = consoleInput();
  }
  if (!input.valid()) GTEST_SKIP() << "no console to share";
  DWORD before = 0;
  ASSERT_TRUE(GetConsoleMode(input.get(), &before));
  ASSERT_TRUE(SetConsoleMode(input.get(), CallersMode));
  DWORD set = 0;
  ASSERT_TRUE(GetConsoleMode(input.get(), &set));
  ASSERT_EQ(set, CallersMode);

  // An unknown option: the program sets its console up to print the message, and so takes the
  // input into raw mode on the way.
  vsk::FileHandle output(CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
  SetHandleInformation(output.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  std::string commandLine =
      testing_support::quoted(testing_support::binaryPath("tvsweep.exe")) + " /q";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = output.get();
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             nullptr, &startup, &info));
  vsk::KernelHandle process(info.hProcess);
  vsk::KernelHandle thread(info.hThread);
  ASSERT_EQ(WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.get(), &exitCode);
  EXPECT_EQ(exitCode, 1u);

  DWORD after = 0;
  ASSERT_TRUE(GetConsoleMode(input.get(), &after));
  EXPECT_EQ(after, CallersMode);
  SetConsoleMode(input.get(), before);
}

}  // namespace
