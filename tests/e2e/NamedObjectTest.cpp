// The delete acts on the object named and on nothing else: never on one reached through a link
// an ordinary user could have made, never on a pipe or a device, and a "\\?\" name as it is
// written. Links here are Unix symbolic links, which Wine lists as reparse points when they lead
// to a folder, follows in every open, and owns by the Wine user: the walk refuses each such link.
// Wine lists a Unix link to a file as a plain file with its target's file id (probed), so a delete
// named at one reaches the target there; Windows opens a file's symbolic link as itself, and
// tests/framework/platform/files/DeleteWalkTest.cpp shows that link deleted as the link. Links
// owned by an administrator, junctions and mount points cannot be made under Wine either; the same
// test shows them.

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"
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
// same name and must leave it. The same race is driven through the pause seam, deterministically,
// in tests/tool/FileDeletionTest.cpp; here the real program meets it.
TEST_F(NamedObjectTest, AFolderSwappedForALinkBetweenTwoTriesEndsTheTriesWithOne) {
  sandbox->makeFile("work\\logs\\TvServer.log", "held");
  sandbox->makeFile("other\\TvServer.log", "other");
  testing_support::FileLocker locker;
  ASSERT_TRUE(locker.lock(path("work\\logs\\TvServer.log"), 0));
  Child program;
  ChildOptions options;
  options.currentDirectory = path("work");
  ASSERT_TRUE(program.start(commandLine("/d:logs\\TvServer.log"), options));
  Sleep(1600);
  ASSERT_TRUE(MoveFileA(path("work\\logs").c_str(), path("work\\logs-old").c_str()));
  link("work\\logs", "other");
  ASSERT_TRUE(program.wait(10000));
  // Exit code 1: a try after the swap met the link and ended the tries. Six tries that all met
  // the held file would have ended with 0, however long each took; so no clock is read here.
  EXPECT_EQ(program.exitCode(), 1u);
  EXPECT_EQ(testing_support::contentOf(path("other\\TvServer.log")), "other");
  locker.release();
  EXPECT_TRUE(has("work\\logs-old\\TvServer.log"));
}

TEST_F(NamedObjectTest, ALinkOnTheWayOfTheDeleteLeavesItsTargetAndEndsWithOne) {
  sandbox->makeFile("keep\\data.log", "keep");
  sandbox->makeFolder("work");
  link("work\\logs", "keep");
  for (const char* name : {"logs\\data.log", "logs\\..\\logs\\data.log", "LOGS\\DATA.LOG"}) {
    SCOPED_TRACE(name);
    auto result = run(std::string("/d:") + name, path("work"));
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(testing_support::contentOf(path("keep\\data.log")), "keep");
  }
  // The link named itself is a folder to Wine, and no file.
  EXPECT_EQ(run("/d:logs", path("work")).exitCode, 1u);
  EXPECT_TRUE(has("keep\\data.log"));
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
  }
}

// A pipe's server may act with its client's token; the delete opens no pipe, by any name. Wine
// connects every one of these forms to the server when a program opens it (probed), so a client
// would show here. (That Windows then grants only the identification level asked for by every
// other open, Wine cannot show: it ignores the level.)
TEST_F(NamedObjectTest, NoPipeServerSeesAClientByAnyForm) {
  const std::string pipe = "tvsweep-walk-" + std::to_string(GetCurrentProcessId());
  vsk::FileHandle server(CreateNamedPipeA(("\\\\.\\pipe\\" + pipe).c_str(),
                                          PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                          PIPE_TYPE_BYTE | PIPE_WAIT, 1, 512, 512, 0, nullptr));
  ASSERT_TRUE(server.valid());
  vsk::KernelHandle connected(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  OVERLAPPED wait{};
  wait.hEvent = connected.get();
  ASSERT_FALSE(ConnectNamedPipe(server.get(), &wait));
  ASSERT_EQ(GetLastError(), DWORD{ERROR_IO_PENDING});
  sandbox->makeFolder("work");
  for (const std::string& name :
       {"\\\\.\\pipe\\" + pipe, "\\\\?\\pipe\\" + pipe, "\\\\.\\PIPE\\" + pipe,
        "\\\\?\\GLOBALROOT\\Device\\NamedPipe\\" + pipe, "\\\\.\\GLOBALROOT\\??\\pipe\\" + pipe,
        "//./pipe/" + pipe, "\\/.\\pipe/" + pipe, "//?/pipe/" + pipe, "\\??\\pipe\\" + pipe,
        "\\\\localhost\\pipe\\" + pipe, "\\\\?\\UNC\\localhost\\pipe\\" + pipe,
        "\\\\.\\C:\\..\\pipe\\" + pipe, "\\\\.\\pipe\\" + pipe + ".",
        "\\\\.\\pipe\\" + pipe + "::$DATA"}) {
    SCOPED_TRACE(name);
    auto result = run("/d:" + name, path("work"));
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(WaitForSingleObject(connected.get(), 0), DWORD{WAIT_TIMEOUT}) << "a client connected";
  }
  CancelIo(server.get());
}

// Every ordinary way of naming a file keeps deleting it, and only it.
TEST_F(NamedObjectTest, EveryOrdinaryFormOfANameDeletesTheFile) {
  const std::string work = path("work");
  sandbox->makeFile("work\\Long Folder Name\\some long file.txt");
  wchar_t shortName[MAX_PATH] = {};
  ASSERT_GT(
      GetShortPathNameW(
          testing_support::widened(path("work\\Long Folder Name\\some long file.txt")).c_str(),
          shortName, MAX_PATH),
      0u);
  std::string shortAnsi;
  for (const wchar_t* c = shortName; *c != 0; ++c) shortAnsi += static_cast<char>(*c);
  struct Row {
    const char* what;
    std::string file;      // below work
    std::string argument;  // the name given, in work
  };
  const Row rows[] = {
      {"relative", "f1.txt", "f1.txt"},
      {"drive-relative", "f2.txt", "C:f2.txt"},
      {"\\\\?\\ full path", "f3.txt", "\\\\?\\" + work + "\\f3.txt"},
      {"\\\\.\\ full path, normalized", "f4.txt", "\\\\.\\" + work + "\\sub\\..\\.\\f4.txt"},
      {"forward slashes", "f5.txt", "C:/tvsweep-tests/named/work/f5.txt"},
      {". and ..", "f6.txt", "..\\work\\.\\f6.txt"},
      {"doubled backslashes", "f7.txt", "C:\\tvsweep-tests\\\\named\\work\\\\f7.txt"},
      {"other case", "f8.txt", "..\\WORK\\F8.TXT"},
      {"other case outside ASCII", "\xE4rger.txt", "\xC4RGER.TXT"},
      {"8.3 short name", "Long Folder Name\\some long file.txt", shortAnsi},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    sandbox->makeFile("work\\" + row.file, "x");
    auto result = run("\"/d:" + row.argument + "\"", work);
    EXPECT_EQ(result.exitCode, 0u) << row.argument;
    EXPECT_FALSE(has("work\\" + row.file)) << row.argument;
  }

  // A hard link loses only its own name.
  sandbox->makeFile("work\\kept.txt", "kept");
  ASSERT_TRUE(CreateHardLinkA(path("work\\other-name.txt").c_str(), path("work\\kept.txt").c_str(),
                              nullptr));
  EXPECT_EQ(run("/d:other-name.txt", work).exitCode, 0u);
  EXPECT_FALSE(has("work\\other-name.txt"));
  EXPECT_EQ(testing_support::contentOf(path("work\\kept.txt")), "kept");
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
