#include "framework/files/File.h"

#include "framework/errors/Exception.h"
#include "framework/errors/MessageIds.h"
#include "framework/files/FileImplWin.h"
#include "framework/platform/core/Win.h"
#include "framework/platform/files/FileSystem.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace vsk {

namespace {

[[noreturn]] void raiseFileError(std::int64_t code, const FileName& name) {
  FileException error(code);
  error.setFileName(name);
  throw error;
}

}  // namespace

File::File(const FileName& name) : fileName(name) {}

File::~File() = default;

void File::close() {
  if (impl != nullptr && impl->isOpen()) impl.reset();
}

void File::write(const void* buffer, std::uint32_t count) {
  if (impl == nullptr) raiseFileError(MessageFileCannotBeOpened, fileName);
  try {
    impl->write(buffer, count);
  } catch (FileException& error) {
    // The caller knows the file by the name it gave, not by the full path.
    error.setFileName(fileName);
    throw;
  }
}

void File::rewind() {
  if (impl == nullptr) raiseFileError(MessageFileCannotBeOpened, fileName);
  impl->seek(0);
}

void File::seekToEnd() {
  if (impl == nullptr) raiseFileError(MessageFileCannotBeOpened, fileName);
  impl->seekToEnd();
}

void File::setName(const char* text) { fileName = text != nullptr ? text : ""; }

const FileName& File::name() const {
  if (fileName.empty()) throw FileException(MessageBadFileOrFolder);
  return fileName;
}

bool File::wipe() {
  try {
    open(ModeRead | ModeWrite);
  } catch (const FileException& error) {
    if (error.getSystemError() == ERROR_FILE_NOT_FOUND) return false;
    throw;
  }
  std::int64_t left = impl->length();
  if (left != 0) {
    // One block, reused for every piece, so that a file of any size costs at most 60 KiB.
    std::vector<char> block(static_cast<std::size_t>(std::min<std::int64_t>(left, WipeChunkSize)));
    const auto blockSize = static_cast<std::int64_t>(block.size());
    while (left > 0) {
      auto piece = static_cast<std::uint32_t>(std::min(left, blockSize));
      write(block.data(), piece);
      left -= piece;
    }
  }
  rewind();
  impl->truncate();
  impl.reset();
  return true;
}

void File::open(unsigned mode) {
  impl.reset();
  impl = std::make_unique<FileImplWin>();
  if ((mode & ModeExisting) != 0 && !fileName.isExistingFile())
    raiseFileError(MessageFileNotFound, fileName);
  if ((mode & ModeNew) != 0 && fileName.isExistingFile())
    raiseFileError(MessageFileAlreadyExists, fileName);
  if (fileName.empty()) throw FileException(MessageFileCannotBeOpened);
  try {
    impl->open(fileName.c_str(), mode);
  } catch (const Exception&) {
    throw;
  } catch (const std::exception&) {
    // Running out of memory while the name is completed, for one.
    raiseFileError(MessageFileCannotBeOpened, fileName);
  }
}

std::int64_t File::flush() {
  // A file opened here is closed again. A failure leaves the implementation as it was: open()
  // replaces it before it can fail, so the one in place is kept aside and put back.
  std::unique_ptr<FileImpl> previous;
  bool openedHere = false;
  auto restore = [&] {
    if (openedHere) impl = std::move(previous);
  };
  try {
    if (impl == nullptr || !impl->isOpen()) {
      previous = std::move(impl);
      openedHere = true;
      open(ModeExisting | ModeRead | ModeWrite);
    }
    impl->flush();
    if (openedHere) impl.reset();
    return 0;
  } catch (const FileException& error) {
    restore();
    return error.getCode();
  } catch (...) {
    restore();
    return MessageFatalFreeText;
  }
}

bool File::remove() { return removeWithOutcome() == DeleteOutcome::Deleted; }

DeleteOutcome File::removeWithOutcome() {
  return deleteExactly(fileName, DeleteKind::File).outcome;
}

DeleteOutcome File::removeWithOutcome(WalkFileSystem& files) {
  return deleteExactly(fileName, DeleteKind::File, files).outcome;
}

}  // namespace vsk
