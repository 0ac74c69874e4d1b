#include "framework/files/FileImplWin.h"

#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "framework/files/File.h"
#include "framework/platform/files/FileOpen.h"
#include "framework/platform/files/FileSystem.h"
#include "framework/time/FileTimeCount.h"
#include "framework/time/TimeStamp.h"

#include <iterator>
#include <utility>

namespace vsk {

namespace {

struct ErrorRow {
  DWORD systemError;
  MessageId messageId;
};

// Errors of the file itself: the message names the file.
constexpr ErrorRow fileErrors[] = {
    {ERROR_FILE_NOT_FOUND, MessageFileNotFound},
    {ERROR_PATH_NOT_FOUND, MessageFolderNotFound},
    {ERROR_TOO_MANY_OPEN_FILES, MessageTooManyOpenFiles},
    {ERROR_ACCESS_DENIED, MessageAccessDenied},
    {ERROR_NOT_ENOUGH_MEMORY, MessageNoMoreMemory},
    {ERROR_SHARING_VIOLATION, MessageFileLocked},
    {ERROR_LOCK_VIOLATION, MessageFileLocked},
    {ERROR_FILE_READ_ONLY, MessageCannotWriteToFile},
    {ERROR_ALREADY_EXISTS, MessageFileAlreadyExists},
};

// Errors of the disk the file is on: the first insert is the root ("C:" or "\\server") instead.
// A full disk (ERROR_DISK_FULL) is deliberately absent: it takes the operation's own message.
constexpr ErrorRow diskErrors[] = {
    {ERROR_INVALID_DRIVE, MessageInvalidDrive},
    {ERROR_WRITE_PROTECT, MessageDiskWriteProtected},
    {ERROR_BAD_UNIT, MessageInvalidDrive},
    {ERROR_NOT_READY, MessageDiskCannotBeSelected},
    {ERROR_CRC, MessageCannotReadFromFile},
    {ERROR_SEEK, MessageDiskCannotBeSought},
    {ERROR_NOT_DOS_DISK, MessageDiskHasInvalidFormat},
    {ERROR_SECTOR_NOT_FOUND, MessageDiskCannotBeSought},
    {ERROR_WRITE_FAULT, MessageCannotWriteToFile},
    {ERROR_READ_FAULT, MessageCannotReadFromFile},
    {ERROR_GEN_FAILURE, MessageInvalidDrive},
    {ERROR_WRONG_DISK, MessageInvalidDiskChange},
};

const ErrorRow* findRow(const ErrorRow* begin, const ErrorRow* end, DWORD systemError) {
  for (const ErrorRow* row = begin; row != end; ++row)
    if (row->systemError == systemError) return row;
  return nullptr;
}

struct CreateParameters {
  DWORD access;
  DWORD sharing;
  DWORD attributes;
};

CreateParameters parametersOf(unsigned mode) {
  CreateParameters p{FILE_READ_ATTRIBUTES, 0, 0};
  if ((mode & (ModeRead | ModeSharedRead)) != 0) p.access |= GENERIC_READ;
  if ((mode & (ModeWrite | ModeSharedWrite)) != 0) p.access |= GENERIC_WRITE;
  if ((mode & ModeSharedWrite) != 0)
    p.sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
  else if ((mode & ModeSharedRead) != 0)
    p.sharing = FILE_SHARE_READ;
  if ((mode & ModeHidden) != 0) p.attributes |= FILE_ATTRIBUTE_HIDDEN;
  if ((mode & ModeSystem) != 0) p.attributes |= FILE_ATTRIBUTE_SYSTEM;
  if ((mode & ModeWriteThrough) != 0) p.attributes |= FILE_FLAG_WRITE_THROUGH;
  return p;
}

SystemResult<FileHandle> createFile(const SystemResult<std::wstring>& systemName,
                                    const CreateParameters& p, DWORD disposition) {
  return openFile(systemName, {p.access, p.sharing, disposition, p.attributes});
}

// The completion of open and create: fileName becomes its full path as makeFullPath makes it (an
// empty name the current directory; a name without an exact ANSI full path stays as given, for
// the system to resolve), and the calls take the name formed from that same completion, so that
// the name is completed once however many calls follow.
SystemResult<std::wstring> completeForCalls(FileName& fileName) {
  const bool wasEmpty = fileName.empty();
  if (wasEmpty) fileName.currentDirectory();
  CompletedName completed = completeName(fileName);
  if (!wasEmpty && completed.fullPath.ok()) fileName.assign(std::move(completed.fullPath.value));
  return std::move(completed.forCalls);
}

}  // namespace

void FileImplWin::open(const char* name, unsigned mode) {
  fileName = name != nullptr ? name : "";
  const SystemResult<std::wstring> systemName = completeForCalls(fileName);
  // A handle from an earlier open goes first, so that it cannot lock out the new one.
  handle.reset();
  CreateParameters parameters = parametersOf(mode);
  SystemResult<FileHandle> opened;
  if ((mode & (ModeWrite | ModeCreate | ModeSharedWrite)) != 0) {
    DWORD disposition = (mode & ModeTruncate) != 0 ? TRUNCATE_EXISTING : OPEN_ALWAYS;
    opened = createFile(systemName, parameters, disposition);
  } else if ((mode & ModeTruncate) != 0) {
    // Emptying a file that is opened for neither writing nor making has no disposition; the system
    // is not asked, and the failure reads as the system's own answer to a bad parameter.
    opened.error = ERROR_INVALID_PARAMETER;
  } else {
    opened = createFile(systemName, parameters, OPEN_EXISTING);
  }
  if (!opened.ok()) raiseError(MessageFileCannotBeOpened, opened.error);
  handle = std::move(opened.value);
  if ((mode & ModeAppend) != 0) seekToEnd();
}

std::uint32_t FileImplWin::read(void* buffer, std::uint32_t count) {
  DWORD got = 0;
  if (!ReadFile(handle.get(), buffer, count, &got, nullptr))
    raiseSystemError(MessageCannotReadFromFile);
  return got;
}

void FileImplWin::write(const void* buffer, std::uint32_t count) {
  DWORD written = 0;
  if (!WriteFile(handle.get(), buffer, count, &written, nullptr))
    raiseSystemError(MessageCannotWriteToFile);
}

void FileImplWin::create(const char* name, unsigned mode) {
  if (name != nullptr && *name != '\0') fileName = name;
  const SystemResult<std::wstring> systemName = completeForCalls(fileName);
  handle.reset();
  CreateParameters parameters = parametersOf(mode);
  SystemResult<FileHandle> created = createFile(systemName, parameters, CREATE_NEW);
  if (!created.ok()) {
    // Most often the file exists: open it again for writing and empty it. If that fails too, its
    // error is the one reported.
    parameters.access |= GENERIC_WRITE;
    created = createFile(systemName, parameters, TRUNCATE_EXISTING);
    if (!created.ok()) raiseError(MessageFileCannotBeCreated, created.error);
  }
  handle = std::move(created.value);
}

std::int64_t FileImplWin::length() { return size(); }

std::int64_t FileImplWin::size() {
  LARGE_INTEGER value{};
  if (!GetFileSizeEx(handle.get(), &value)) raiseSystemError(MessageCannotReadFromFile);
  return value.QuadPart;
}

std::uint32_t FileImplWin::position() {
  // Without a high part, a position beyond 4 GiB fails and shows as INVALID_SET_FILE_POINTER.
  return SetFilePointer(handle.get(), 0, nullptr, FILE_CURRENT);
}

bool FileImplWin::isOpen() const { return handle.valid(); }

std::uint32_t FileImplWin::seek(std::int32_t position) {
  DWORD result = SetFilePointer(handle.get(), position, nullptr, FILE_BEGIN);
  if (result == INVALID_SET_FILE_POINTER) raiseSystemError(MessageCannotReadFromFile);
  return result;
}

std::uint32_t FileImplWin::seekToEnd() {
  // Fails on a file of 4 GiB or more, whose end does not fit the 32-bit result.
  DWORD result = SetFilePointer(handle.get(), 0, nullptr, FILE_END);
  if (result == INVALID_SET_FILE_POINTER) raiseSystemError(MessageCannotReadFromFile);
  return result;
}

void FileImplWin::flush() {
  if (!FlushFileBuffers(handle.get())) raiseSystemError(MessageCannotWriteToFile);
}

bool FileImplWin::truncate() { return SetEndOfFile(handle.get()) != FALSE; }

void FileImplWin::getTimes(TimeStamp& created, TimeStamp& accessed, TimeStamp& written) {
  FILETIME times[3]{};
  if (!GetFileTime(handle.get(), &times[0], &times[1], &times[2]))
    raiseSystemError(MessageCannotReadFromFile);
  created = stampFromFileTime(fileTimeCount(times[0]));
  accessed = stampFromFileTime(fileTimeCount(times[1]));
  written = stampFromFileTime(fileTimeCount(times[2]));
}

void FileImplWin::setTimes(TimeStamp created, TimeStamp accessed, TimeStamp written) {
  const FILETIME times[3] = {fileTimeFromCount(stampToFileTime(created)),
                             fileTimeFromCount(stampToFileTime(accessed)),
                             fileTimeFromCount(stampToFileTime(written))};
  if (!SetFileTime(handle.get(), &times[0], &times[1], &times[2]))
    raiseSystemError(MessageCannotReadFromFile);
}

void FileImplWin::raiseSystemError(std::int64_t messageId) {
  raiseError(messageId, GetLastError());
}

void FileImplWin::raiseError(std::int64_t messageId, DWORD systemError) {
  FileName insert = fileName.displayName(0, DisplayRelative);
  if (const ErrorRow* row = findRow(std::begin(fileErrors), std::end(fileErrors), systemError)) {
    messageId = row->messageId;
  } else if (const ErrorRow* disk =
                 findRow(std::begin(diskErrors), std::end(diskErrors), systemError)) {
    messageId = disk->messageId;
    insert = fileName.root();
  }
  FileException error(messageId, insert);
  error.setSystemError(systemError);
  error.setFileName(fileName);
  throw error;
}

}  // namespace vsk
