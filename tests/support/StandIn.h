// The stand-in control center (TarviskCC.exe, built beside the tests) and the processes of a
// name, as the tests see them independently of the code under test.
#pragma once

#include "tests/support/Child.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// The stand-in's exit code when it ends on a request.
inline constexpr DWORD StandInQuitCode = 10;

// Processes by image file name, read straight from a snapshot in its ANSI form, whose best-fit
// conversion also lists a look-alike name under name (under Wine, "TarviskĆC.exe" as
// "TarviskCC.exe").
std::vector<DWORD> processesNamed(const char* name);

// Waits until the file exists; false when the child ended first or the time ran out.
bool waitForFile(const std::string& path, const Child& child, DWORD timeoutMs = 10000);

// Starts program (the stand-in or a copy of it) in mode with the given number of windows,
// logging to log, and waits until its windows exist (it then makes ready). A stand-in that is not
// ready within 10 s, or ends first, is ended and started once more; false when that one fails too.
bool startStandIn(Child& child, const std::string& program, const char* mode, int windows,
                  const std::string& log, const std::string& ready);

// The same for a program whose path is given in UTF-16 (started with CreateProcessW).
bool startStandIn(Child& child, const std::wstring& program, const char* mode, int windows,
                  const std::string& log, const std::string& ready);

// The requests that a stand-in logged for its own windows, in no order (windows are asked in Z
// order). Lines of window 0 are requests to windows the system made for the program (its IME
// window).
std::set<std::string> requestsToOwnWindows(const std::string& log);

// Waits, line by line as the stand-in logs them, until done() holds; false when the stand-in has
// logged nothing more for quietMs (or has no semaphore to wait on) and done() still fails.
bool waitUntilLogged(const Child& standIn, const std::function<bool()>& done, DWORD quietMs = 2000);

// Kills every TarviskCC.exe still running; returns how many there were.
int killStrayStandIns();

}  // namespace testing_support
