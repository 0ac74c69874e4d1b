// The native build's string table is the program's resource script: the fuzz passes compose with
// the program's real texts only if it is read right.
#include "framework/errors/Exception.h"
#include "framework/errors/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NativeStringTableTest, TextsComeFromTheResourceScript) {
  std::string out;
  EXPECT_TRUE(vsk::loadText(1001, out));
  EXPECT_EQ(out, "file %1 not found");
  EXPECT_TRUE(vsk::loadText(1126, out));
  EXPECT_EQ(out, "\"%3\" in registry for %1 cannot be changed (system error %2)");
  EXPECT_TRUE(vsk::loadText(57089, out));
  EXPECT_EQ(out, "Module ignored. Embedded English language is used.");
  EXPECT_FALSE(vsk::loadText(0x10000 + 2023, out));
  EXPECT_EQ(out, "");
}

TEST(NativeStringTableTest, ComposedMessagesReadAsOnWindows) {
  EXPECT_EQ(vsk::Exception(2023, "x", "", "", "/dx").messageText(),
            std::string("tvsweep, /dx: error VK2023 - bad specification: x."));
  EXPECT_EQ(vsk::composeMessage(2001, "/q", "", "", "/q"),
            "tvsweep, /q: error VK2001 - Undocumented/internal (2001, /q).");
  EXPECT_EQ(vsk::composeMessage(4000, "%1 of %2", "a", "b", ""), "tvsweep: warning - a of b.");
}

}  // namespace
