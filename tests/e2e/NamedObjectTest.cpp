// The delete acts on the object named and on nothing else: never on one reached through a link
// (on the way or at the end), never on a device, and a "\\?\" name as it is written. Links here
// are Unix symbolic links, which Wine shows as reparse points and follows in every open, even
// with FILE_FLAG_OPEN_REPARSE_POINT: only the program's final-path check can tell. Windows would
// open a junction itself with that flag; a junction's own attributes and its refusal by the
// reparse tag cannot be shown under Wine.

#include "framework/platform/Handles.h"
#include "framework/platform/Win.h"
#include "tests/support/Child.h"
#include "tests/support/FileLocker.h"
#include "tests/support/Registry.h"
#include "tests/support/Sandbox.h"
#include "tests/support/UnixLink.h"
#include "tests/support/Wine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::Child;
using testing_support::ChildOptions;
using testing_support::quoted;

const std::string Root = "C:\\tvsweep-tests\\named";

std::string commandLine(const std::string& arguments) {
  return quoted(testing_support::binaryPath("tvsweep.exe")) + " " + arguments;
}

class NamedObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPOSABLE_MACHINE();
    if (!testing_support::runningUnderWine()) GTEST_SKIP() << "lays Unix links";
    sandbox = std::make_unique<testing_support::Sandbox>(Root);
  }
  void TearDown() override {
    // The links first: the sandbox's removal would follow them.
    for (const std::string& link : links) testing_support::removeUnixLink(link);
    sandbox.reset();
  }

  std::string path(const std::string& relative) const { return sandbox->path(relative); }
  bool has(const std::string& relative) const { return sandbox->exists(relative); }
  void link(const std::string& relative, const std::string& target) {
    links.push_back(path(relative));
    ASSERT_TRUE(testing_support::makeUnixLink(path(relative), path(target))) << relative;
  }
  testing_support::ChildResult run(const std::string& arguments,
                                   const std::string& currentDirectory) const {
    ChildOptions options;
    options.currentDirectory = currentDirectory;
    return testing_support::runChild(commandLine(arguments), options);
  }

  std::unique_ptr<testing_support::Sandbox> sandbox;
  std::vector<std::string> links;
};

// The installer's log is held open; while the tries go on, the folder it is in gives way to a
// link to a folder that holds a file of the same name. The next try reaches that file by the
// same name and must leave it.
TEST_F(NamedObjectTest, AFolderSwappedForALinkBetweenTwoTriesEndsTheTriesWithOne) {
  sandbox->makeFile("work\\logs\\TvServer.log", "held");
  sandbox->makeFile("other\\TvServer.log", "other");
  testing_support::FileLocker locker;
  ASSERT_TRUE(locker.lock(path("work\\logs\\TvServer.log"), 0));
  Child program;
  ChildOptions options;
  options.currentDirectory = path("work");
  ASSERT_TRUE(program.start(commandLine("/d:logs\\TvServer.log"), options));
  const DWORD start = GetTickCount();
  Sleep(1600);
  ASSERT_TRUE(MoveFileA(path("work\\logs").c_str(), path("work\\logs-old").c_str()));
  link("work\\logs", "other");
  ASSERT_TRUE(program.wait(10000));
  EXPECT_EQ(program.exitCode(), 1u);
  // Ended by a try soon after the swap, not after the sixth (5 s after the first): the bound
  // leaves a second for a slow start or a slow swap on a loaded machine.
  EXPECT_LT(GetTickCount() - start, 4800u);
  EXPECT_EQ(testing_support::contentOf(path("other\\TvServer.log")), "other");
  locker.release();
  EXPECT_TRUE(has("work\\logs-old\\TvServer.log"));
}

TEST_F(NamedObjectTest, ALinkNamedByTheDeleteLeavesItsTargetAndEndsWithOne) {
  sandbox->makeFile("keep\\data.log", "keep");
  sandbox->makeFolder("work");
  link("work\\x.log", "keep\\data.log");
  link("work\\logs", "keep");
  for (const char* name : {"x.log", "logs\\data.log"}) {
    SCOPED_TRACE(name);
    auto result = run(std::string("/d:") + name, path("work"));
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.output, "");
    EXPECT_LT(result.elapsedMs, 900u) << "a refusal is not tried again";
    EXPECT_EQ(testing_support::contentOf(path("keep\\data.log")), "keep");
  }
}

// The name after "\\?\" is taken as written: a trailing dot or blank is part of it, and the file
// without it is another one.
TEST_F(NamedObjectTest, AnExtendedLengthNameDeletesExactlyTheFileItSpells) {
  struct Row {
    const char* what;
    const char* junk;
    const char* lookAlike;
  };
  const Row rows[] = {
      {"trailing dot", "x.log.", "x.log"},
      {"trailing blank", "y.log ", "y.log"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string junk = "\\\\?\\" + path(std::string("t\\") + row.junk);
    const std::string lookAlike = path(std::string("t\\") + row.lookAlike);
    testing_support::makeFileAt(lookAlike, "keep");
    // Only the extended-length form can make such a file.
    vsk::FileHandle made(CreateFileW(testing_support::widened(junk).c_str(), GENERIC_WRITE, 0,
                                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(made.valid());
    made.reset();

    auto result = run("\"/d:" + junk + "\"", Root);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(GetFileAttributesW(testing_support::widened(junk).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(testing_support::contentOf(lookAlike), "keep");
  }
}

// The existence check must not take a device for a file: each is refused at once, without the
// pauses meant for a file in use.
TEST_F(NamedObjectTest, ADeviceIsNoFileAndEndsWithOneAtOnce) {
  sandbox->makeFolder("work");
  for (const char* name : {"CON", "CON:", "..\\CON", "NUL", "COM1", "\\\\.\\NUL"}) {
    SCOPED_TRACE(name);
    auto result = run(std::string("/d:") + name, path("work"));
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.output, "");
    EXPECT_LT(result.elapsedMs, 1000u);
  }
}

// A link planted in place of a listed folder, or of a folder on the way to the shortcuts: the
// clean-up skips the entry, and what the link leads to stays whole.
TEST_F(NamedObjectTest, TheCleanUpLeavesWhatALinkLeadsTo) {
  testing_support::SuiteFolders folders(path("menu"), path("pf86"), path("pf"));
  sandbox->makeFolder("pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm");
  sandbox->makeFolder("elsewhere\\empty");
  link("pf86\\VESKARO\\Morvelle\\Devkit\\Samples\\NumConvertDm\\res", "elsewhere\\empty");
  sandbox->makeFile("elsewhere\\Tarvisk\\Tarvisk Web Administration.lnk", "keep");
  sandbox->makeFile("elsewhere\\Tarvisk\\Documentation\\Tarvisk API Help.lnk", "keep");
  sandbox->makeFolder("menu");
  link("menu\\Tarvisk", "elsewhere\\Tarvisk");

  auto result =
      testing_support::runChild(quoted(testing_support::binaryPath("tvsweep.exe")), ChildOptions{});
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_TRUE(has("elsewhere\\empty"));
  EXPECT_TRUE(has("elsewhere\\Tarvisk\\Tarvisk Web Administration.lnk"));
  EXPECT_TRUE(has("elsewhere\\Tarvisk\\Documentation\\Tarvisk API Help.lnk"));
}

}  // namespace
