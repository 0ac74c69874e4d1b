// The impersonation level that each open of the delete's walk asks for. Wine ignores the quality
// of service of an open (a pipe's server impersonates its client whatever was asked), so the walk's
// NtCreateFile is read back through the seam: on Windows, SecurityIdentification is what keeps a
// pipe reached by a name from acting as the caller.

#include "framework/platform/files/ExactDelete.h"
#include "framework/platform/files/NtFileApi.h"

#include "tests/support/Sandbox.h"
#include "tests/support/ScopedReplacement.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// What each open asked for; nullopt for an open without any quality of service.
std::vector<std::optional<SECURITY_QUALITY_OF_SERVICE>> asked;

LONG NTAPI recordingCreate(HANDLE* handle, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes,
                           IO_STATUS_BLOCK* status, LARGE_INTEGER* allocation, ULONG fileAttributes,
                           ULONG sharing, ULONG disposition, ULONG options, void* ea,
                           ULONG eaLength) {
  const auto* quality =
      static_cast<const SECURITY_QUALITY_OF_SERVICE*>(attributes->SecurityQualityOfService);
  asked.push_back(quality != nullptr ? std::optional(*quality) : std::nullopt);
  return vsk::nt::fileApi().createFile(handle, access, attributes, status, allocation,
                                       fileAttributes, sharing, disposition, options, ea, eaLength);
}

TEST(WalkImpersonationTest, EveryOpenOfTheWalkAsksForIdentificationOnly) {
  testing_support::Sandbox sandbox(testing_support::binaryPath("sandbox-walk-impersonation"));
  sandbox.makeFile("a\\b\\x.txt");
  asked.clear();
  {
    testing_support::ScopedReplacement create(vsk::nt::replaceCreateFile, &recordingCreate);
    EXPECT_EQ(vsk::deleteExactly(sandbox.path("a\\b\\x.txt"), vsk::DeleteKind::File).outcome,
              vsk::DeleteOutcome::Deleted);
    EXPECT_EQ(vsk::deleteExactly(sandbox.path("a\\b"), vsk::DeleteKind::Folder).outcome,
              vsk::DeleteOutcome::Deleted);
  }
  EXPECT_FALSE(sandbox.exists("a\\b"));
  // The root, each folder on the way and the object, for each of the two deletes.
  ASSERT_GE(asked.size(), 4u);
  for (std::size_t i = 0; i < asked.size(); ++i) {
    SCOPED_TRACE("open " + std::to_string(i));
    ASSERT_TRUE(asked[i]);
    EXPECT_EQ(asked[i]->Length, sizeof(SECURITY_QUALITY_OF_SERVICE));
    EXPECT_EQ(asked[i]->ImpersonationLevel, SecurityIdentification);
    EXPECT_EQ(asked[i]->ContextTrackingMode, SECURITY_STATIC_TRACKING);
    EXPECT_TRUE(asked[i]->EffectiveOnly);
  }
}

}  // namespace
