/*
 * Sets up and takes back the process state that composed messages read. GoogleTest runs TearDown
 * even after a failed assertion has ended SetUp early, so TearDown undoes only what the members
 * show was done.
 */
#include "tests/framework/errors/MessageWorld.h"

#include "framework/app/Application.h"
#include "framework/files/FileName.h"

#include <cstring>

namespace errors_test {

void MessageWorld::SetUp() {
  ASSERT_EQ(vsk::currentStartUp, nullptr) << "another test left a start-up object behind";
  ASSERT_EQ(vsk::currentApplication, nullptr) << "another test left an application behind";
  // Saved before the start-up object is made, because its constructor replaces the maker code.
  std::memcpy(savedMakerCode.data(), vsk::makerCode, vsk::MakerCodeSize);
  startUp = std::make_unique<TestStartUp>();

  savedDirectory = vsk::FileName().currentDirectory();
  ASSERT_FALSE(savedDirectory.empty());
  // An existing C:\Work is used as it is and left alone; only a folder made here is removed.
  if (GetFileAttributesA(WorkFolder) == INVALID_FILE_ATTRIBUTES) {
    ASSERT_TRUE(CreateDirectoryA(WorkFolder, nullptr)) << GetLastError();
    madeWorkFolder = true;
  }
  ASSERT_TRUE(SetCurrentDirectoryA(WorkFolder)) << GetLastError();
}

void MessageWorld::TearDown() {
  // Windows cannot remove a current directory, so leave it first.
  if (!savedDirectory.empty()) {
    EXPECT_TRUE(SetCurrentDirectoryA(savedDirectory.c_str()));
  }
  if (madeWorkFolder) RemoveDirectoryA(WorkFolder);
  if (startUp != nullptr) {
    startUp.reset();
    std::memcpy(vsk::makerCode, savedMakerCode.data(), vsk::MakerCodeSize);
  }
}

}  // namespace errors_test
