// The delete over the real file system, in-process: the name forms that reach it unchanged from
// the clean-up's registry folders (the option parser completes a /d: name first; the end-to-end
// forms are in tests/e2e/NamedObjectTest.cpp).

#include "framework/platform/files/ExactDelete.h"

#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExactDeleteTest, TheDeviceFormIsCompletedLikeAnOrdinaryNameAndTheVerbatimOneIsNot) {
  testing_support::Sandbox sandbox(testing_support::binaryPath("sandbox-exact-delete"));
  sandbox.makeFolder("sub");
  struct Row {
    const char* what;
    std::string prefix;
    vsk::DeleteOutcome outcome;
  };
  const Row rows[] = {
      {"\\\\.\\ resolves . and ..", "\\\\.\\", vsk::DeleteOutcome::Deleted},
      {"\\\\?\\ takes .. as a name, which names nothing", "\\\\?\\", vsk::DeleteOutcome::Missing},
      {"an ordinary full path", "", vsk::DeleteOutcome::Deleted},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    sandbox.makeFile("x.txt");
    EXPECT_EQ(
        vsk::deleteExactly(row.prefix + sandbox.path("sub\\..\\.\\x.txt"), vsk::DeleteKind::File)
            .outcome,
        row.outcome);
    EXPECT_EQ(sandbox.exists("x.txt"), row.outcome != vsk::DeleteOutcome::Deleted);
  }
}

}  // namespace
