#include "framework/errors/Exception.h"
#include "framework/errors/Messages.h"
#include "framework/platform/core/Handles.h"
#include "tests/framework/errors/MessageWorld.h"
#include "tests/support/Child.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using errors_test::MessageWorld;

TEST(LoadTextTest, FindsTableTextsAndMissesOthers) {
  std::string out = "left over";
  EXPECT_TRUE(vsk::loadText(55299, out));
  EXPECT_EQ(out, "fatal error");
  EXPECT_TRUE(vsk::loadText(1126, out));
  EXPECT_EQ(out, "\"%3\" in registry for %1 cannot be changed (system error %2)");

  out = "left over";
  EXPECT_FALSE(vsk::loadText(1, out));
  EXPECT_EQ(out, "");
  // The low word of this number is 2023, which has a text; the number itself has none.
  out = "left over";
  EXPECT_FALSE(vsk::loadText(0x10000 + 2023, out));
  EXPECT_EQ(out, "");
}

TEST(ComposeTextTest, FillsTableTextOrGivesEmptyText) {
  std::string out = "left over";
  vsk::composeText(out, vsk::MessageAbortedByUser, {"tvsweep"});
  EXPECT_EQ(out, "tvsweep: aborted by user");
  vsk::composeText(out, 1, {"tvsweep"});
  EXPECT_EQ(out, "");
}

// The module's own table has no text 60000; the message probe's has one of 600 digits, which a
// lookup through the start-up object's instance handle finds and cuts at 511 characters.
TEST_F(MessageWorld, LoadTextSearchesTheInstanceHandleAndCutsLongTexts) {
  std::string out;
  ASSERT_FALSE(vsk::loadText(60000, out));

  vsk::ModuleHandle probe(LoadLibraryExA(testing_support::binaryPath("message_probe.exe").c_str(),
                                         nullptr, LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_TRUE(probe.valid()) << GetLastError();
  startUp->setInstanceHandle(probe.get());
  bool found = vsk::loadText(60000, out);
  startUp->setInstanceHandle(nullptr);

  ASSERT_TRUE(found);
  std::string digits;
  for (int i = 0; i < 60; ++i) digits += "0123456789";
  EXPECT_EQ(out, digits.substr(0, 511));
}

struct MessageRow {
  const char* what;
  std::shared_ptr<vsk::Exception> exception;
  const char* expected;
};

std::shared_ptr<vsk::Exception> fileError(std::int64_t code, const std::string& fileName,
                                          const std::string& insert1 = {},
                                          const std::string& insert2 = {},
                                          const std::string& insert3 = {}) {
  auto exception = std::make_shared<vsk::FileException>(code, insert1, insert2, insert3);
  exception->setFileName(fileName);
  return exception;
}

std::shared_ptr<vsk::Exception> error(std::int64_t code, const std::string& insert1 = {},
                                      const std::string& insert2 = {},
                                      const std::string& insert3 = {},
                                      const std::string& context = {}) {
  return std::make_shared<vsk::Exception>(code, insert1, insert2, insert3, context);
}

void expectMessages(const std::vector<MessageRow>& rows) {
  for (const MessageRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_STREQ(row.exception->messageText(), row.expected);
    EXPECT_STREQ(row.exception->what(), row.expected);
  }
}

TEST_F(MessageWorld, WorkedExamples) {
  expectMessages({
      {"file error, name below the current directory", fileError(1001, "C:\\Work\\data\\in.txt"),
       "tvsweep: fatal error VK1001 - file data\\in.txt not found."},
      {"file error, name with a blank", fileError(1001, "C:\\Work\\my data\\in.txt"),
       "tvsweep: fatal error VK1001 - file \"my data\\in.txt\" not found."},
      {"file error, empty name", fileError(1016, ""),
       "tvsweep: fatal error VK1016 - bad file/folder: <none>."},
      {"parser, bad specification", error(2023, "x", "", "", "/dx"),
       "tvsweep, /dx: error VK2023 - bad specification: x."},
      {"parser, no text, one insert", error(2001, "/q", "", "", "/q"),
       "tvsweep, /q: error VK2001 - Undocumented/internal (2001, /q)."},
      {"parser, no text, no insert", error(2003, "", "", "", "/d"),
       "tvsweep, /d: error VK2003 - Undocumented/internal (2003)."},
      {"date and time", error(1313, "not set"),
       "tvsweep: fatal error VK1313 - Undocumented/internal (1313, not set)."},
      {"free text", error(2000, "%1 is gone", "x"), "tvsweep: error - x is gone."},
  });
}

// The maker code's field holds MakerCodeSize - 1 characters and its terminator: a longer code is
// cut there, never left unterminated.
TEST_F(MessageWorld, ALongMakerCodeIsCutToItsField) {
  class LongMakerStartUp final : public vsk::StartUp {
   public:
    LongMakerStartUp() : StartUp("ABCDEFGHIJKLMNOP", "other") {}
    std::string programPath() const override { return {}; }
    bool initialise() override { return true; }
    bool finishOk() override { return true; }
  };
  const LongMakerStartUp second;  // the first start-up object stays current; the code is shared
  EXPECT_EQ(vsk::makerCode[vsk::MakerCodeSize - 1], '\0');
  expectMessages({{"cut maker code", error(2001, "/q", "", "", "/q"),
                   "tvsweep, /q: error ABCDEFGHIJK2001 - Undocumented/internal (2001, /q)."}});
}

TEST_F(MessageWorld, FileErrorsShowTheFileAsFirstInsert) {
  expectMessages({
      // insert1 becomes %2, which this text lacks.
      {"disk full", fileError(1011, "out.txt", "unseen"),
       "tvsweep: fatal error VK1011 - disk out.txt is full."},
      // %1 the file, %2 insert1, %3 insert2; insert3 is not shown.
      {"all three placeholders", fileError(1126, "f.txt", "one", "two", "three"),
       "tvsweep: fatal error VK1126 - \"two\" in registry for f.txt cannot be changed (system "
       "error one)."},
  });
}

TEST_F(MessageWorld, DetailTextForms) {
  expectMessages({
      {"free text with both inserts", error(4000, "%2 before %1", "a", "b"),
       "tvsweep: warning - b before a."},
      {"free text, fatal", error(1000, "stop"), "tvsweep: fatal error - stop."},
      {"free text keeps its own full stop", error(2000, "done."), "tvsweep: error - done.."},
      {"empty free text", error(2000), "tvsweep: error - ."},
      {"free text, inserts not rescanned", error(2000, "%1", "%2", "x"), "tvsweep: error - %2."},
      {"no text, inserts that are not empty", error(5000, "", "b", "c"),
       "tvsweep: warning VK5000 - Undocumented/internal (5000, b, c)."},
      {"no text, all inserts", error(5000, "a", "b", "c"),
       "tvsweep: warning VK5000 - Undocumented/internal (5000, a, b, c)."},
      {"number whose low word has a text", error(0x10000 + 2023, "x"),
       "tvsweep: warning VK67559 - Undocumented/internal (67559, x)."},
      {"context with a table text", error(1014, "", "", "", "console"),
       "tvsweep, console: fatal error VK1014 - no more RAM available."},
  });
}

struct SeverityRow {
  std::int64_t code;
  vsk::Severity severity;
  const char* expected;  // message with insert1 "free"
};

TEST_F(MessageWorld, SeverityFollowsTheWholeCode) {
  const SeverityRow rows[] = {
      {-5, vsk::Severity::FatalError,
       "tvsweep: fatal error VK-5 - Undocumented/internal (-5, free)."},
      {0, vsk::Severity::FatalError, "tvsweep: fatal error VK0 - Undocumented/internal (0, free)."},
      {1000, vsk::Severity::FatalError, "tvsweep: fatal error - free."},
      {1999, vsk::Severity::FatalError,
       "tvsweep: fatal error VK1999 - Undocumented/internal (1999, free)."},
      {2000, vsk::Severity::Error, "tvsweep: error - free."},
      {3999, vsk::Severity::Error, "tvsweep: error VK3999 - Undocumented/internal (3999, free)."},
      {4000, vsk::Severity::Warning, "tvsweep: warning - free."},
      {9999, vsk::Severity::Warning,
       "tvsweep: warning VK9999 - Undocumented/internal (9999, free)."},
      // Beyond 32 bits the severity takes the whole code, the number its low 32 bits.
      {(std::int64_t{1} << 32) + 5, vsk::Severity::Warning,
       "tvsweep: warning VK5 - Undocumented/internal (5, free)."},
      {-(std::int64_t{1} << 32) + 2500, vsk::Severity::FatalError,
       "tvsweep: fatal error VK2500 - Undocumented/internal (2500, free)."},
      {INT64_MIN, vsk::Severity::FatalError,
       "tvsweep: fatal error VK0 - Undocumented/internal (0, free)."},
      {INT64_MAX, vsk::Severity::Warning,
       "tvsweep: warning VK-1 - Undocumented/internal (-1, free)."},
  };
  for (const SeverityRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.code));
    EXPECT_EQ(vsk::severityOf(row.code), row.severity);
    EXPECT_STREQ(vsk::Exception(row.code, "free").messageText(), row.expected);
  }
}

// Without a start-up object the message names the program file and has no maker code; a start-up
// object's name gives way to an application object's, and the maker code is the one the last
// start-up object was made with. The probe runs as C:\...\tvsweep.exe for this.
TEST(MessageNameTest, NameFallsBackFromApplicationToStartUpToProgramFile) {
  testing_support::Sandbox tools(testing_support::binaryPath("message_probe_tools"));
  std::string program = tools.path("tvsweep.exe");
  ASSERT_TRUE(
      CopyFileA(testing_support::binaryPath("message_probe.exe").c_str(), program.c_str(), FALSE))
      << GetLastError();

  struct Row {
    const char* mode;
    const char* expected;
  };
  const Row rows[] = {
      {"none", "tvsweep: fatal error 1016 - bad file/folder: <none>.\r\n"},
      {"names",
       "first: fatal error VK1016 - bad file/folder: <none>.\r\n"
       "second: fatal error AP1016 - bad file/folder: <none>.\r\n"
       "first: fatal error AP1016 - bad file/folder: <none>.\r\n"
       "tvsweep: fatal error AP1016 - bad file/folder: <none>.\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    auto result = testing_support::runChild(testing_support::quoted(program) + " " + row.mode);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, row.expected);
  }
}

}  // namespace
