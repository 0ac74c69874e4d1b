#include "tests/support/StandIn.h"

#include "framework/platform/text/CaseMapping.h"
#include "tests/support/Sandbox.h"

#include <tlhelp32.h>

#include <fstream>

namespace testing_support {

std::vector<DWORD> processesNamed(const char* name) {
  std::vector<DWORD> ids;
  vsk::SnapshotHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return ids;
  const std::wstring wanted = widened(name);
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more;
       more = Process32Next(snapshot.get(), &entry)) {
    // The ANSI name, look-alikes and all, compared as the program compares image names.
    if (vsk::sameNameIgnoringCase(widened(entry.szExeFile), wanted))
      ids.push_back(entry.th32ProcessID);
  }
  return ids;
}

bool waitForFile(const std::string& path, const Child& child, DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 10) {
    if (pathExists(path)) return true;
    if (!child.running()) return false;
    Sleep(10);
  }
  return false;
}

namespace {

// On a loaded machine a Wine process can take seconds to start, or fail to: a start whose
// stand-in is not ready in time is ended and made once more.
template <class Start>
bool startUntilReady(Child& child, const std::string& ready, Start start) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (start() && waitForFile(ready, child)) return true;
    if (child.running()) {
      child.kill();
      child.wait(5000);
    }
  }
  return false;
}

}  // namespace

bool startStandIn(Child& child, const std::string& program, const char* mode, int windows,
                  const std::string& log, const std::string& ready) {
  const std::string commandLine = quoted(program) + " " + mode + " " + std::to_string(windows) +
                                  " " + quoted(log) + " " + quoted(ready);
  return startUntilReady(child, ready, [&] { return child.start(commandLine); });
}

bool startStandIn(Child& child, const std::wstring& program, const char* mode, int windows,
                  const std::string& log, const std::string& ready) {
  const std::wstring commandLine = quoted(program) + L" " + widened(mode) + L" " +
                                   std::to_wstring(windows) + L" " + quoted(widened(log)) + L" " +
                                   quoted(widened(ready));
  return startUntilReady(child, ready, [&] { return child.startWide(commandLine); });
}

std::set<std::string> requestsToOwnWindows(const std::string& log) {
  std::set<std::string> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("0 ", 0) != 0) lines.insert(line);
  return lines;
}

bool waitUntilLogged(const Child& standIn, const std::function<bool()>& done, DWORD quietMs) {
  const std::string name = "TarviskCCLogged" + std::to_string(standIn.id());
  vsk::KernelHandle logged(OpenSemaphoreA(SYNCHRONIZE, FALSE, name.c_str()));
  while (!done()) {
    if (!logged || WaitForSingleObject(logged.get(), quietMs) != WAIT_OBJECT_0) return done();
  }
  return true;
}

int killStrayStandIns() {
  int count = 0;
  for (DWORD id : processesNamed("TarviskCC.exe")) {
    ++count;
    vsk::KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (process) {
      TerminateProcess(process.get(), 1);
      WaitForSingleObject(process.get(), 5000);
    }
  }
  return count;
}

}  // namespace testing_support
