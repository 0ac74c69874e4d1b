#include "tests/support/UnixLink.h"

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
#include "tests/support/Child.h"

#include <initializer_list>
#include <optional>

namespace testing_support {

namespace {

using UnixFileName = char*(CDECL*)(LPCWSTR);

// The Unix path of a Windows path, through Wine's own export of KERNEL32; the string is on the
// process heap.
std::optional<std::string> unixPathOf(const std::string& path) {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (kernel == nullptr) return std::nullopt;
  auto convert = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")));
  if (convert == nullptr) return std::nullopt;
  char* name = convert(widened(path).c_str());
  if (name == nullptr) return std::nullopt;
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

bool linkExists(const std::string& link) {
  return GetFileAttributesW(widened(link).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The handle of a Unix program that Wine started may be signalled before the program has done
// its work (seen here): the result is polled for, up to 5 s.
template <typename Done>
bool waitFor(Done done) {
  for (int i = 0; i < 100; ++i) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

// Runs a Unix program with the arguments, each quoted, and waits for its end. Wine starts a
// Unix program named by its Unix path as it starts a Windows one, but hands back no usable exit
// code of it: the caller looks at the result itself.
void runUnix(const std::string& program, std::initializer_list<std::string> arguments) {
  std::string commandLine = program;
  for (const std::string& argument : arguments) commandLine += " \"" + argument + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info))
    return;
  vsk::KernelHandle process(info.hProcess);
  vsk::KernelHandle thread(info.hThread);
  WaitForSingleObject(process.get(), 10000);
}

}  // namespace

bool makeUnixLink(const std::string& link, const std::string& target) {
  const std::optional<std::string> unixLink = unixPathOf(link);
  const std::optional<std::string> unixTarget = unixPathOf(target);
  if (!unixLink || !unixTarget) return false;
  runUnix("/bin/ln", {"-s", *unixTarget, *unixLink});
  return waitFor([&] { return linkExists(link); });
}

void removeUnixLink(const std::string& link) {
  const std::optional<std::string> unixLink = unixPathOf(link);
  if (!unixLink) return;
  runUnix("/bin/rm", {"-f", *unixLink});
  waitFor([&] { return !linkExists(link); });
}

}  // namespace testing_support
