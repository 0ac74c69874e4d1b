#include "tests/support/Child.h"

#include <functional>
#include <vector>

namespace testing_support {

namespace {

bool createProcess(const std::string& commandLine, const ChildOptions& options, HANDLE output,
                   PROCESS_INFORMATION& info) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  BOOL inherit = FALSE;
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output;
    startup.hStdError = output;
    inherit = TRUE;
  }
  std::vector<char> text(commandLine.begin(), commandLine.end());
  text.push_back('\0');
  return CreateProcessA(
             options.applicationName.empty() ? nullptr : options.applicationName.c_str(),
             text.data(), nullptr, nullptr, inherit, 0, nullptr,
             options.currentDirectory.empty() ? nullptr : options.currentDirectory.c_str(),
             &startup, &info) != FALSE;
}

// The same with the UTF-16 command line and folder, as a shell or an installer starts a program.
bool createProcessW(const std::wstring& commandLine, const std::wstring& currentDirectory,
                    HANDLE output, PROCESS_INFORMATION& info) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  std::vector<wchar_t> text(commandLine.begin(), commandLine.end());
  text.push_back(L'\0');
  return CreateProcessW(nullptr, text.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        currentDirectory.empty() ? nullptr : currentDirectory.c_str(), &startup,
                        &info) != FALSE;
}

using CreateChild = std::function<bool(HANDLE output, PROCESS_INFORMATION& info)>;

ChildResult runCreated(const CreateChild& create, DWORD timeoutMs);

}  // namespace

ChildResult runChild(const std::string& commandLine, const ChildOptions& options) {
  return runCreated(
      [&](HANDLE output, PROCESS_INFORMATION& info) {
        return createProcess(commandLine, options, output, info);
      },
      options.timeoutMs);
}

ChildResult runChild(const std::wstring& commandLine, const std::wstring& currentDirectory,
                     DWORD timeoutMs) {
  return runCreated(
      [&](HANDLE output, PROCESS_INFORMATION& info) {
        return createProcessW(commandLine, currentDirectory, output, info);
      },
      timeoutMs);
}

namespace {

ChildResult runCreated(const CreateChild& create, DWORD timeoutMs) {
  ChildResult result;
  SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readRaw = nullptr;
  HANDLE writeRaw = nullptr;
  if (!CreatePipe(&readRaw, &writeRaw, &security, 0)) return result;
  vsk::KernelHandle readEnd(readRaw);
  vsk::KernelHandle writeEnd(writeRaw);
  SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);

  PROCESS_INFORMATION info{};
  DWORD start = GetTickCount();
  bool started = create(writeEnd.get(), info);
  if (!started) {
    // A loaded machine sometimes fails a Wine process start (seen here); one more try after a
    // short pause, before the failure is reported as one.
    result.startError = GetLastError();
    Sleep(250);
    start = GetTickCount();
    started = create(writeEnd.get(), info);
    if (!started) result.startError = GetLastError();
  }
  writeEnd.reset();  // only the child (and what it starts) holds the write end now
  if (!started) return result;
  result.started = true;
  vsk::KernelHandle process(info.hProcess);
  vsk::KernelHandle thread(info.hThread);

  // The pipe is read while the child runs and drained once it has ended, instead of read until
  // its end: a process that the child's activity starts (under Wine, the desktop process that
  // the first window of a session brings up) inherits the write end and may hold it long after.
  auto drain = [&] {
    char buffer[4096];
    DWORD available = 0;
    while (PeekNamedPipe(readEnd.get(), nullptr, 0, nullptr, &available, nullptr) &&
           available > 0) {
      DWORD got = 0;
      if (!ReadFile(readEnd.get(), buffer, sizeof buffer, &got, nullptr) || got == 0) break;
      result.output.append(buffer, got);
    }
  };
  for (;;) {
    drain();
    DWORD waited = GetTickCount() - start;
    if (WaitForSingleObject(process.get(), 5) == WAIT_OBJECT_0) break;
    if (waited >= timeoutMs) {
      result.timedOut = true;
      TerminateProcess(process.get(), 1);
      WaitForSingleObject(process.get(), 5000);
      break;
    }
  }
  drain();
  result.elapsedMs = GetTickCount() - start;
  GetExitCodeProcess(process.get(), &result.exitCode);
  return result;
}

}  // namespace

Child::~Child() {
  if (running()) {
    kill();
    wait(5000);
  }
}

bool Child::start(const std::string& commandLine, const ChildOptions& options) {
  PROCESS_INFORMATION info{};
  if (!createProcess(commandLine, options, nullptr, info)) return false;
  processHandle.reset(info.hProcess);
  CloseHandle(info.hThread);
  processId = info.dwProcessId;
  return true;
}

bool Child::startWide(const std::wstring& commandLine, const ChildOptions& options) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::vector<wchar_t> text(commandLine.begin(), commandLine.end());
  text.push_back(L'\0');
  std::wstring directory = widened(options.currentDirectory);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.empty() ? nullptr : directory.c_str(), &startup, &info))
    return false;
  processHandle.reset(info.hProcess);
  CloseHandle(info.hThread);
  processId = info.dwProcessId;
  return true;
}

bool Child::running() const {
  return processHandle.valid() && WaitForSingleObject(processHandle.get(), 0) == WAIT_TIMEOUT;
}

bool Child::wait(DWORD timeoutMs) const {
  return processHandle.valid() &&
         WaitForSingleObject(processHandle.get(), timeoutMs) == WAIT_OBJECT_0;
}

DWORD Child::exitCode() const {
  DWORD code = NotStartedExitCode;
  if (processHandle.valid()) GetExitCodeProcess(processHandle.get(), &code);
  return code;
}

void Child::kill() const {
  if (processHandle.valid()) TerminateProcess(processHandle.get(), 1);
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }
std::wstring quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

std::wstring widened(const std::string& text) {
  if (text.empty()) return std::wstring();
  int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
  return result;
}

}  // namespace testing_support
