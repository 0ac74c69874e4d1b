// Entries of a test's in the shared process-function table (ProcessApi.h) while it lives, for
// records made by the code under test too; the table's own entries come back on every way out.
#pragma once

#include "framework/platform/processes/ProcessApi.h"
#include "tests/support/ScopedReplacement.h"

#include <functional>

namespace testing_support {

class ProcessApiSeam {
 public:
  // change edits a copy of the table's entries; the copy is put in the table.
  explicit ProcessApiSeam(const std::function<void(vsk::ProcessApi&)>& change)
      : entries(vsk::replaceProcessApiForTesting, changed(*sharedTable, change)) {}

  const vsk::ProcessApi& table() const { return *sharedTable; }

 private:
  static vsk::ProcessApi changed(const vsk::ProcessApi& current,
                                 const std::function<void(vsk::ProcessApi&)>& change) {
    vsk::ProcessApi copy = current;
    change(copy);
    return copy;
  }

  // Declared first: the table lives until its own entries are back.
  vsk::ProcessApiUse sharedTable;
  ScopedReplacement<vsk::ProcessApi> entries;
};

}  // namespace testing_support
