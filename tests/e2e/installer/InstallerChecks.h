// What the installer tests check after a real installer has run: files left, the lines of a log,
// a log line that comes by itself, the version block of the installed helper, and a run that
// must stop a running control center.
#pragma once

#include "tests/support/Sandbox.h"

#include "framework/platform/core/Win.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// The files (not the folders) in the sandbox's listing below folder, relative to the sandbox.
std::vector<std::string> filesBelow(const Sandbox& sandbox, const std::string& folder);

// The lines of a text file without their ends (and without a UTF-8 byte order mark).
std::vector<std::string> linesOf(const std::string& path);

// The index of the first line at or after from that contains text; lines.size() when none does.
std::size_t findLine(const std::vector<std::string>& lines, const std::string& text,
                     std::size_t from = 0);

// Waits until the text file at path holds a line that contains text; false when it does not after
// timeoutMs.
bool waitUntilLogHolds(const std::string& path, const std::string& text, DWORD timeoutMs);

// The file version of the version block ("1.0.0.7"); empty when the file has none.
std::string fileVersion(const std::string& path);

// Runs commandLine (waiting up to timeoutMs) while a stand-in control center with two windows
// runs, its log files named after name in the sandbox; succeeds when the run exits 0 and the
// stand-in was asked to quit and did.
testing::AssertionResult stopsTheControlCenter(const Sandbox& sandbox, const std::string& name,
                                               const std::string& commandLine,
                                               DWORD timeoutMs = 120000);

}  // namespace testing_support
