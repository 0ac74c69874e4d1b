#include "framework/app/AutoInit.h"

#include "framework/app/TearDown.h"
#include "framework/console/Console.h"
#include "framework/console/ConsoleStreamBuf.h"
#include "framework/time/SystemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

// Singleton types that write their life into events.
template <int N>
struct Logged {
  Logged() { events.push_back("make " + std::to_string(N)); }
  ~Logged() { events.push_back("delete " + std::to_string(N)); }
};

// Registered first, so torn down last of the singletons: the console must still be there, as a
// singleton's destructor may still write a line.
struct ConsoleWitness {
  ~ConsoleWitness() {
    events.push_back(vsk::currentConsole != nullptr ? "console still up" : "console gone first");
  }
};

struct Failing {
  Failing() { throw std::runtime_error("constructor fails"); }
};

// Puts an empty registry in place of the program's for one test and brings the program's back
// afterwards, so that the real holders stay as static initialisation left them.
class PrivateRegistry {
 public:
  PrivateRegistry() : saved(vsk::autoInitRegistry) {
    vsk::autoInitRegistry = nullptr;
    events.clear();
  }
  ~PrivateRegistry() {
    vsk::tearDownFramework();
    vsk::setFinalTearDownStep(nullptr);
    vsk::autoInitRegistry = saved;
  }

 private:
  std::vector<vsk::AutoInitBase*>* saved;
};

template <typename T>
vsk::AutoInit<T>* registered() {
  auto* holder = new vsk::AutoInit<T>;
  vsk::registerAutoInit(holder);
  return holder;
}

TEST(AutoInitTest, StaticInitialisationRegistersTheConsoleStreamBufferThenTheSystemInformation) {
  ASSERT_NE(vsk::autoInitRegistry, nullptr);
  ASSERT_EQ(vsk::autoInitRegistry->size(), 2u);
  EXPECT_NE(dynamic_cast<vsk::AutoInit<vsk::ConsoleStreamBuf>*>((*vsk::autoInitRegistry)[0]),
            nullptr);
  EXPECT_NE(dynamic_cast<vsk::AutoInit<vsk::SystemInfoImpl>*>((*vsk::autoInitRegistry)[1]),
            nullptr);
}

TEST(AutoInitTest, CreateAllMakesTheRealSingletonsOnceAndNotTheSharedStreamBuffer) {
  auto* console = dynamic_cast<vsk::AutoInit<vsk::ConsoleStreamBuf>*>((*vsk::autoInitRegistry)[0]);
  auto* system = dynamic_cast<vsk::AutoInit<vsk::SystemInfoImpl>*>((*vsk::autoInitRegistry)[1]);
  ASSERT_NE(console, nullptr);
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(vsk::createAll());
  vsk::ConsoleStreamBuf* buffer = console->instance;
  vsk::SystemInfoImpl* info = system->instance;
  ASSERT_NE(buffer, nullptr);
  ASSERT_NE(info, nullptr);
  EXPECT_NE(buffer, &vsk::sharedConsoleStreamBuf()) << "the console writes through its own";
  EXPECT_EQ(vsk::consoleStreamBufHolder.instance, &vsk::sharedConsoleStreamBuf());
  EXPECT_TRUE(vsk::createAll());
  EXPECT_EQ(console->instance, buffer);
  EXPECT_EQ(system->instance, info);
}

TEST(AutoInitTest, CreatesInRegistrationOrderAndTearsDownInReverseThenConsoleThenProcess) {
  PrivateRegistry registry;
  registered<ConsoleWitness>();
  vsk::AutoInit<Logged<1>>* first = registered<Logged<1>>();
  registered<Logged<2>>();
  registered<Logged<3>>();
  EXPECT_TRUE(vsk::createAll());
  vsk::getConsole();
  vsk::setFinalTearDownStep([] {
    events.push_back(vsk::currentConsole == nullptr ? "process after console" : "process first");
  });
  Logged<1>* instance = first->instance;
  EXPECT_TRUE(vsk::createAll());
  EXPECT_EQ(first->instance, instance);
  vsk::tearDownFramework();

  const std::vector<std::string> expected = {
      "make 1",   "make 2",   "make 3",           "delete 3",
      "delete 2", "delete 1", "console still up", "process after console"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(vsk::autoInitRegistry, nullptr);
  EXPECT_EQ(vsk::currentConsole, nullptr);
}

// One final step for the process: a second one set by another part of the program would otherwise
// take the first one's place unseen, and what the first was to end would never be ended.
TEST(TearDownTest, ADifferentFinalStepIsRefusedAndTheFirstOneRuns) {
  PrivateRegistry registry;
  const vsk::TearDownStep first = [] { events.push_back("first"); };
  const vsk::TearDownStep second = [] { events.push_back("second"); };
  EXPECT_TRUE(vsk::setFinalTearDownStep(first));
  EXPECT_TRUE(vsk::setFinalTearDownStep(first));  // the same step again, as each new record sets it
  EXPECT_FALSE(vsk::setFinalTearDownStep(second));
  vsk::tearDownFramework();
  EXPECT_EQ(events, (std::vector<std::string>{"first"}));

  EXPECT_TRUE(vsk::setFinalTearDownStep(nullptr));
  EXPECT_TRUE(vsk::setFinalTearDownStep(second));
  vsk::tearDownFramework();
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

TEST(AutoInitTest, TeardownWithoutConsoleOrProcessOnlyEmptiesTheRegistry) {
  PrivateRegistry registry;
  vsk::deleteConsole();
  registered<Logged<1>>();
  vsk::tearDownFramework();  // never created: nothing to delete
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(vsk::autoInitRegistry, nullptr);
  EXPECT_EQ(vsk::currentConsole, nullptr);
  EXPECT_TRUE(vsk::createAll());  // absent registry
  vsk::tearDownFramework();       // absent registry: step 1 skipped
  EXPECT_TRUE(events.empty());
}

TEST(AutoInitTest, AFailingConstructorLeavesTheLaterHoldersEmpty) {
  PrivateRegistry registry;
  vsk::AutoInit<Logged<1>>* before = registered<Logged<1>>();
  registered<Failing>();
  vsk::AutoInit<Logged<2>>* after = registered<Logged<2>>();
  EXPECT_THROW(vsk::createAll(), std::runtime_error);
  EXPECT_NE(before->instance, nullptr);
  EXPECT_EQ(after->instance, nullptr);
}

TEST(AutoInitTest, TheHolderDestructorLeavesItsInstanceAlone) {
  events.clear();
  Logged<7>* kept = nullptr;
  {
    vsk::AutoInit<Logged<7>> holder;
    holder.create();
    kept = holder.instance;
  }
  EXPECT_EQ(events, std::vector<std::string>{"make 7"});
  delete kept;
}

}  // namespace
