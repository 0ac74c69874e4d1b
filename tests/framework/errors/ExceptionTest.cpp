#include "framework/errors/ContextStack.h"
#include "framework/errors/Exception.h"
#include "framework/platform/core/Win.h"
#include "tests/framework/errors/MessageWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using errors_test::MessageWorld;

TEST_F(MessageWorld, CopyComposesTheSameTextAndTheOriginalsStaysValid) {
  vsk::FileException original(1011, "unseen");
  original.setFileName("out.txt");
  original.setSystemError(ERROR_DISK_FULL);
  const char* text = original.messageText();
  const std::string expected = "tvsweep: fatal error VK1011 - disk out.txt is full.";
  {
    auto copy = std::make_unique<vsk::FileException>(original);
    EXPECT_EQ(copy->getCode(), 1011);
    EXPECT_EQ(copy->getFileName(), "out.txt");
    EXPECT_EQ(copy->getSystemError(), unsigned{ERROR_DISK_FULL});
    EXPECT_EQ(copy->messageText(), expected);
    EXPECT_NE(copy->messageText(), text) << "the copy shares the original's text";
  }
  EXPECT_EQ(text, expected);

  // What a catch gets is a copy thrown by value.
  try {
    throw original;
  } catch (const vsk::Exception& caught) {
    EXPECT_EQ(caught.what(), expected);
  }
}

TEST_F(MessageWorld, AssignedExceptionComposesItsNewText) {
  vsk::Exception target(2023, "x", "", "", "/dx");
  std::string before = target.messageText();
  target = vsk::Exception(2001, "/q", "", "", "/q");
  EXPECT_EQ(before, "tvsweep, /dx: error VK2023 - bad specification: x.");
  EXPECT_STREQ(target.messageText(),
               "tvsweep, /q: error VK2001 - Undocumented/internal (2001, /q).");
}

TEST_F(MessageWorld, RepeatedMessageTextIsEqualAndFollowsTheCurrentState) {
  vsk::Exception exception(2023, "x");
  std::string first = exception.messageText();
  EXPECT_EQ(exception.what(), first);
  // Composed anew on every call: a later context shows.
  exception.setContext("/dx");
  EXPECT_STREQ(exception.messageText(), "tvsweep, /dx: error VK2023 - bad specification: x.");
  EXPECT_EQ(first, "tvsweep: error VK2023 - bad specification: x.");
}

TEST(AbortExceptionTest, IsAnExceptionWithItsCodeAndNoTexts) {
  vsk::AbortException abort(11);
  const vsk::Exception& base = abort;
  EXPECT_EQ(base.getCode(), 11);
  EXPECT_EQ(base.getInsert1(), "");
  EXPECT_EQ(base.getContext(), "");
  vsk::AbortException copy(abort);
  EXPECT_EQ(copy.getCode(), 11);
}

// The context stack is left empty, as the exceptions of other tests expect it.
class ExceptionContextTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(vsk::composeContext(), ""); }
};

TEST_F(ExceptionContextTest, ExceptionTakesItsArgumentAndLeavesTheStackAsItWas) {
  EXPECT_EQ(vsk::Exception(2023, "x").getContext(), "");
  EXPECT_EQ(vsk::Exception(2023, "x", "", "", "/dx").getContext(), "/dx");
  EXPECT_EQ(vsk::composeContext(), "");

  // With entries below, the argument continues them; an empty argument takes them as they are.
  const vsk::ContextGuard outer = vsk::pushContext("outer", false);
  EXPECT_EQ(vsk::Exception(2023, "x", "", "", "/dx").getContext(), "outer, /dx");
  EXPECT_EQ(vsk::FileException(1001, "", "", "", "/dx").getContext(), "outer, /dx");
  EXPECT_EQ(vsk::Exception(2023).getContext(), "outer");
  EXPECT_EQ(vsk::composeContext(), "outer");
}

}  // namespace
