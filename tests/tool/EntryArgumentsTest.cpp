#include "tool/EntryArguments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EntryRow {
  const char* what;
  const char* commandLine;
  const char* arguments;
};

TEST(EntryArgumentsTest, SkipsTheProgramNameAndTheBytesAfterIt) {
  const EntryRow rows[] = {
      {"quoted name", "\"C:\\Program Files\\tvsweep.exe\" /u /x", "/u /x"},
      {"quoted name without a blank after it", "\"C:\\a b\\tvsweep.exe\"/u", "/u"},
      {"unclosed quote takes everything", "\"C:\\a b\\tvsweep.exe /u", ""},
      {"unquoted name", "C:\\tools\\tvsweep.exe /u", "/u"},
      {"unquoted name ends at a tab", "tvsweep.exe\t/u", "/u"},
      {"unquoted name ends at a control byte", "tvsweep.exe\x01/u", "/u"},
      {"tabs, blanks and control bytes after the name", "tvsweep.exe \t\r\n\x1f /u x", "/u x"},
      {"0xFC in an unquoted name", "C:\\J\xFCrgen\\tvsweep.exe /t", "/t"},
      {"0xFC in a quoted name", "\"C:\\J\xFCrgen\\tvsweep.exe\" /t", "/t"},
      {"an argument that starts with 0xFC keeps it",
       "tvsweep.exe \xFC\xE4"
       "ber",
       "\xFC\xE4"
       "ber"},
      {"blanks inside the arguments stay", "tvsweep.exe  a  b ", "a  b "},
      {"empty", "", ""},
      {"only the name", "tvsweep.exe", ""},
      {"only the quoted name and blanks", "\"tvsweep.exe\"   ", ""},
  };
  for (const EntryRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(std::string(argumentsAfterProgramName(row.commandLine)), row.arguments);
  }
  EXPECT_STREQ(argumentsAfterProgramName(nullptr), "");
}

}  // namespace
