// What each open of the delete's walk asks of the system, read back through its NtCreateFile: the
// lowest impersonation level, the reparse point itself and never its target, and no wait for an
// oplock break. Wine shows none of them: it ignores the quality of service of an open (a pipe's
// server impersonates its client whatever was asked), follows its links whatever the open asks,
// and has no oplocks. On Windows, identification keeps a pipe reached by a name from acting as
// the caller, FILE_OPEN_REPARSE_POINT keeps the open from crossing a link the walk has not
// checked, and FILE_COMPLETE_IF_OPLOCKED keeps another program from holding the delete for as long
// as it likes.

#include "framework/platform/files/ExactDelete.h"
#include "framework/platform/files/NtFileApi.h"

#include "tests/support/Sandbox.h"
#include "tests/support/ScopedReplacement.h"
#include "tests/support/UnixLink.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Open {
  std::wstring name;
  ACCESS_MASK access;
  ULONG options;
  std::optional<SECURITY_IMPERSONATION_LEVEL> level;  // none without a quality of service
};
std::vector<Open> opens;

LONG NTAPI recordingCreate(HANDLE* handle, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes,
                           IO_STATUS_BLOCK* status, LARGE_INTEGER* allocation, ULONG fileAttributes,
                           ULONG sharing, ULONG disposition, ULONG options, void* ea,
                           ULONG eaLength) {
  const auto* quality =
      static_cast<const SECURITY_QUALITY_OF_SERVICE*>(attributes->SecurityQualityOfService);
  opens.push_back({std::wstring(attributes->ObjectName->Buffer,
                                attributes->ObjectName->Length / sizeof(wchar_t)),
                   access, options,
                   quality != nullptr && quality->Length == sizeof *quality
                       ? std::optional(quality->ImpersonationLevel)
                       : std::nullopt});
  return vsk::nt::fileApi().createFile(handle, access, attributes, status, allocation,
                                       fileAttributes, sharing, disposition, options, ea, eaLength);
}

TEST(WalkImpersonationTest, EveryOpenIdentifiesOnlyNeverFollowsAReparsePointAndNeverWaits) {
  testing_support::Sandbox sandbox(testing_support::binaryPath("sandbox-walk-impersonation"));
  sandbox.makeFile("a\\b\\x.txt");
  sandbox.makeFile("other\\x.txt");
  const bool linked = testing_support::runningUnderWine() &&
                      testing_support::makeUnixLink(sandbox.path("a\\link"), sandbox.path("other"));
  opens.clear();
  {
    testing_support::ScopedReplacement create(vsk::nt::replaceCreateFileForTesting,
                                              &recordingCreate);
    EXPECT_EQ(vsk::deleteExactly(sandbox.path("a\\b\\x.txt"), vsk::DeleteKind::File).outcome,
              vsk::DeleteOutcome::Deleted);
    EXPECT_EQ(vsk::deleteExactly(sandbox.path("a\\b"), vsk::DeleteKind::Folder).outcome,
              vsk::DeleteOutcome::Deleted);
    // A link on the way is opened too, to read it (Wine's reaches its target, and is refused).
    if (linked) {
      EXPECT_EQ(vsk::deleteExactly(sandbox.path("a\\link\\x.txt"), vsk::DeleteKind::File).outcome,
                vsk::DeleteOutcome::Refused);
    }
  }
  if (linked) testing_support::removeUnixLink(sandbox.path("a\\link"));
  EXPECT_FALSE(sandbox.exists("a\\b"));
  EXPECT_TRUE(sandbox.exists("other\\x.txt"));
  // The root, each folder on the way, a link and the object.
  ASSERT_GE(opens.size(), 4u);
  bool sawDelete = false;
  bool sawLink = false;
  for (const Open& open : opens) {
    SCOPED_TRACE(testing::PrintToString(open.name));
    EXPECT_EQ(open.level, std::optional(SecurityIdentification));
    EXPECT_NE(open.options & FILE_OPEN_REPARSE_POINT, 0u);
    EXPECT_NE(open.options & FILE_COMPLETE_IF_OPLOCKED, 0u);
    sawDelete = sawDelete || (open.access & DELETE) != 0;
    sawLink = sawLink || open.name == L"link";
  }
  EXPECT_TRUE(sawDelete);
  EXPECT_EQ(sawLink, linked);
}

}  // namespace
