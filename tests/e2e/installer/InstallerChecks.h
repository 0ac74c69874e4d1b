// What the installer tests check after a real installer has run: files left, the lines of a log,
// a file that goes away by itself.
#pragma once

#include "tests/support/Sandbox.h"

#include "framework/platform/Win.h"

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

// Waits until path no longer exists; false when it is still there after timeoutMs.
bool waitUntilGone(const std::string& path, DWORD timeoutMs);

}  // namespace testing_support
