#include "framework/errors/ContextStack.h"

#include "framework/errors/Exception.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <utility>

namespace {

// The stack is left empty by every test here, as the exceptions of other tests expect it.
class ContextStackTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(vsk::composeContext(), ""); }
};

TEST_F(ContextStackTest, ChainedEntriesJoinOldestFirstAndAnUnchainedOneEndsTheWalk) {
  EXPECT_EQ(vsk::composeContext(), "");
  vsk::ContextGuard a = vsk::pushContext("a", false);
  EXPECT_EQ(vsk::composeContext(), "a");
  vsk::ContextGuard b = vsk::pushContext("b", true);
  vsk::ContextGuard c = vsk::pushContext("c", true);
  EXPECT_EQ(vsk::composeContext(), "a, b, c");
  vsk::ContextGuard d = vsk::pushContext("d", false);
  EXPECT_EQ(vsk::composeContext(), "d");
  vsk::ContextGuard e = vsk::pushContext("e", true);
  EXPECT_EQ(vsk::composeContext(), "d, e");

  vsk::popContext(e);
  vsk::popContext(e);  // an inactive guard pops nothing
  EXPECT_FALSE(e.isActive());
  EXPECT_EQ(vsk::composeContext(), "d");
  vsk::popContext(d);
  vsk::popContext(c);
  EXPECT_EQ(vsk::composeContext(), "a, b");
  // a and b go with their guards; TearDown sees the stack empty.
}

TEST_F(ContextStackTest, GuardPopsOnEveryWayOutOfItsScopeAndMovingHandsItsEntryOver) {
  vsk::ContextGuard outer = vsk::pushContext("outer", false);
  try {
    const vsk::ContextGuard inner = vsk::pushContext("inner", true);
    ASSERT_EQ(vsk::composeContext(), "outer, inner");
    throw vsk::Exception(2023);
  } catch (const vsk::Exception&) {
    EXPECT_EQ(vsk::composeContext(), "outer");
  }

  vsk::ContextGuard taker = std::move(outer);
  EXPECT_FALSE(outer.isActive());
  EXPECT_TRUE(taker.isActive());
  {
    const vsk::ContextGuard gone = std::move(outer);  // the emptied guard pops nothing
    EXPECT_FALSE(gone.isActive());
  }
  EXPECT_EQ(vsk::composeContext(), "outer");
  {
    vsk::ContextGuard early = vsk::pushContext("early", false);
    vsk::popContext(early);  // the destructor then pops nothing more
  }
  EXPECT_EQ(vsk::composeContext(), "outer");
}

TEST_F(ContextStackTest, ChainedEntryAtTheBottomStandsAlone) {
  const vsk::ContextGuard only = vsk::pushContext("only", true);
  EXPECT_EQ(vsk::composeContext(), "only");
}

TEST_F(ContextStackTest, EachThreadSeesOnlyItsOwnEntries) {
  const vsk::ContextGuard mine = vsk::pushContext("main", false);
  std::promise<void> pushed, checked;
  std::string otherBefore, otherWith, exceptionContext;
  std::thread other([&] {
    otherBefore = vsk::composeContext();
    const vsk::ContextGuard theirs = vsk::pushContext("other", true);
    pushed.set_value();
    checked.get_future().wait();
    otherWith = vsk::composeContext();
    exceptionContext = vsk::Exception(2023, "", "", "", "/t").getContext();
  });
  pushed.get_future().wait();
  // Both threads hold an entry now.
  EXPECT_EQ(vsk::composeContext(), "main");
  EXPECT_EQ(vsk::Exception(2023, "", "", "", "/m").getContext(), "main, /m");
  checked.set_value();
  other.join();
  EXPECT_EQ(otherBefore, "");
  EXPECT_EQ(otherWith, "other");
  EXPECT_EQ(exceptionContext, "other, /t");
  EXPECT_EQ(vsk::composeContext(), "main");
}

}  // namespace
