// The start under a user's token, seen from the started program (tests/fixtures/start_probe.cpp):
// Wine's WTSQueryUserToken hands back a copy of the caller's own token, and CreateProcessAsUserW
// with it starts the program in the one session there is. That the token is another user's, and
// that the program then runs in that user's session, only Windows can show.

#include "framework/platform/processes/UserSessions.h"

#include "framework/platform/core/SystemModule.h"
#include "tests/support/Child.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>

namespace {

using testing_support::binaryPath;
using testing_support::widened;

std::map<std::string, std::string> reportOf(const std::string& path) {
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

struct DesktopTraits {
  using Handle = HDESK;
  static Handle invalid() noexcept { return nullptr; }
  static void close(Handle desktop) noexcept { CloseDesktop(desktop); }
};

std::string lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

TEST(UserSessionsTest, TheProgramStartsAsAskedWithTheUsersOwnEnvironment) {
  DWORD session = 0;
  ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &session));
  vsk::SystemResult<vsk::KernelHandle> token = vsk::sessionUserToken(session);
  ASSERT_TRUE(token.ok()) << token.error;
  const vsk::SystemResult<std::wstring> systemFolder = vsk::systemFolderPath();
  ASSERT_TRUE(systemFolder.ok()) << systemFolder.error;

  testing_support::Sandbox sandbox(binaryPath("sandbox-start"));
  // Only in this process's environment: a block made for the user alone does not hold it.
  ASSERT_TRUE(SetEnvironmentVariableW(L"TVSWEEP_PARENT_ONLY", L"1"));
  // Inheritable, yet never handed on: no handle of the caller (SYSTEM's, in a service) may reach
  // the user's program.
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  vsk::KernelHandle event(CreateEventW(&inheritable, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);

  // A desktop the program would never be on if it inherited this process's (Wine makes every
  // process's desktop "winsta0\default" unless it is told otherwise, so only another name shows
  // that the one asked for is handed over).
  vsk::UniqueHandle<DesktopTraits> ownDesktop(
      CreateDesktopW(L"tvsweep-start", nullptr, nullptr, 0, GENERIC_ALL, nullptr));
  ASSERT_TRUE(ownDesktop);

  struct Row {
    const char* name;
    bool hidden;
    const char* show;
    const wchar_t* desktop;
  };
  const Row rows[] = {
      {"hidden", true, "0", L"winsta0\\default"},
      {"shown", false, "-1", L"winsta0\\default"},
      {"other desktop", true, "0", L"winsta0\\tvsweep-start"},
  };
  const std::wstring probe = widened(binaryPath("start_probe.exe"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string report = sandbox.path(std::string(row.name) + ".txt");
    vsk::UserProcessStart start;
    start.applicationPath = probe;
    start.commandLine = L"\"" + probe + L"\" " + testing_support::quoted(widened(report)) + L" " +
                        std::to_wstring(reinterpret_cast<std::uintptr_t>(event.get()));
    start.desktop = row.desktop;
    start.currentDirectory = systemFolder.value;
    start.hidden = row.hidden;
    vsk::SystemResult<vsk::KernelHandle> started = vsk::startProcessAsUser(token.value, start);
    ASSERT_TRUE(started.ok()) << started.error;
    ASSERT_EQ(WaitForSingleObject(started.value.get(), 10000), WAIT_OBJECT_0);
    DWORD exitCode = 99;
    GetExitCodeProcess(started.value.get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);

    std::map<std::string, std::string> values = reportOf(report);
    EXPECT_EQ(widened(values["command"]), start.commandLine);
    EXPECT_EQ(lowered(values["folder"]),
              lowered(std::string(systemFolder.value.begin(), systemFolder.value.end())));
    EXPECT_EQ(widened(lowered(values["desktop"])), row.desktop);
    EXPECT_EQ(values["show"], row.show);  // SW_HIDE is 0
    EXPECT_EQ(values["parentonly"], "0");
    EXPECT_EQ(values["profile"], "1");
    EXPECT_EQ(values["inherited"], "0");
  }
  SetEnvironmentVariableW(L"TVSWEEP_PARENT_ONLY", nullptr);
}

TEST(UserSessionsTest, AProgramThatIsNotThereIsNotSearchedFor) {
  DWORD session = 0;
  ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &session));
  vsk::SystemResult<vsk::KernelHandle> token = vsk::sessionUserToken(session);
  ASSERT_TRUE(token.ok()) << token.error;
  // cmd.exe lies in the system folder, where a search would find it; the path names the current
  // folder, and the start fails. (The test runs in the build folder, which holds no cmd.exe.)
  vsk::UserProcessStart start;
  start.applicationPath = L"cmd.exe";
  start.commandLine = L"cmd.exe /c exit 0";
  vsk::SystemResult<vsk::KernelHandle> started = vsk::startProcessAsUser(token.value, start);
  EXPECT_FALSE(started.ok());
  EXPECT_FALSE(started.value);
}

}  // namespace
