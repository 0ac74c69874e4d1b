/*
 * Feeds module names to programPathFor and compares the resulting program paths as exact text,
 * letter case included. The names are passed in directly, so the result does not hang on where the
 * test itself runs.
 */
#include "framework/app/Application.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PathRow {
  const char* moduleName;
  const char* programPath;
};

TEST(ProgramPathTest, AppendsExeUnlessTheExtensionIsExeInAnyCase) {
  // The extension belongs to the last name in the path: the folder tools.exe does not spare
  // tvsweep its ".exe". A bare trailing dot does not count as ".exe" either and gives
  // "tvsweep..exe". An extension in capitals stays as written, and "sub\.." is folded away.
  const PathRow rows[] = {
      {"C:\\tools\\tvsweep.exe", "C:\\tools\\tvsweep.exe"},
      {"C:\\tools\\tvsweep.EXE", "C:\\tools\\tvsweep.EXE"},
      {"C:\\tools\\tvsweep.Exe", "C:\\tools\\tvsweep.Exe"},
      {"C:\\tools\\tvsweep.bin", "C:\\tools\\tvsweep.bin.exe"},
      {"C:\\tools\\tvsweep.exe2", "C:\\tools\\tvsweep.exe2.exe"},
      {"C:\\tools\\tvsweep.ex", "C:\\tools\\tvsweep.ex.exe"},
      {"C:\\tools\\tvsweep", "C:\\tools\\tvsweep.exe"},
      {"C:\\tools.exe\\tvsweep", "C:\\tools.exe\\tvsweep.exe"},
      {"C:\\tools\\tvsweep.", "C:\\tools\\tvsweep..exe"},
      {"C:\\tools\\sub\\..\\tvsweep.exe", "C:\\tools\\tvsweep.exe"},
  };
  for (const PathRow& row : rows) {
    SCOPED_TRACE(row.moduleName);
    EXPECT_EQ(vsk::programPathFor(row.moduleName), row.programPath);
  }
}

}  // namespace
