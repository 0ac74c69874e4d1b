// The table of the parser's tests: each row is a command line, what the handler of
// ParseOptions.h saw and read, and where the parse stopped or which error it raised.
#pragma once

#include "framework/cmdline/CommandLine.h"
#include "framework/errors/Exception.h"
#include "tests/framework/cmdline/ParseOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ParseRow {
  const char* what;
  std::string commandLine = {};
  std::string seen = {};
  std::string file = {};
  std::string rest = {};
  unsigned index = 0;        // returned by parse, or the argument index after the error
  long long code = 0;        // 0: parse returns
  std::string insert = {};   // of the error
  std::string context = {};  // of the error
  std::string baseFolder = {};
  std::string defaultExtension = {};
  unsigned first = 0;
};

inline void expectParses(const std::vector<ParseRow>& rows) {
  for (const ParseRow& row : rows) {
    SCOPED_TRACE(std::string(row.what) + ": " + row.commandLine);
    vsk::splitCommandLine(row.commandLine.c_str());
    TestOptions options;
    options.baseFolder = row.baseFolder;
    options.defaultExtension = row.defaultExtension;
    std::optional<vsk::Exception> error;
    std::optional<unsigned> returned;
    try {
      returned = options.parse(row.first);
    } catch (const vsk::Exception& caught) {
      error = caught;
    }
    EXPECT_EQ(options.seen, row.seen);
    EXPECT_EQ(options.file, row.file);
    EXPECT_EQ(options.rest, row.rest);
    EXPECT_EQ(options.getArgumentIndex(), row.index);
    if (row.code == 0) {
      EXPECT_FALSE(error.has_value()) << error->getCode() << " " << error->getInsert1();
      EXPECT_EQ(returned.value_or(~0u), row.index);
    } else if (!error.has_value()) {
      ADD_FAILURE() << "no error, expected " << row.code;
    } else {
      EXPECT_EQ(error->getCode(), row.code);
      EXPECT_EQ(error->getInsert1(), row.insert);
      EXPECT_EQ(error->getInsert2(), "");
      EXPECT_EQ(error->getInsert3(), "");
      EXPECT_EQ(error->getContext(), row.context);
    }
  }
}

}  // namespace testing_support
