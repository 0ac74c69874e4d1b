#include "framework/files/File.h"

#include "framework/files/FileImpl.h"
#include "framework/platform/Win.h"

namespace vsk {

// Provisional: opening, writing and the other operations arrive with the file object's own step.
File::File(const FileName& name) : fileName(name) {}

File::~File() = default;

void File::close() { impl.reset(); }

void File::write(const void*, std::uint32_t) {}

void File::rewind() {}

void File::seekToEnd() {}

void File::setName(const char* text) { fileName = text != nullptr ? text : ""; }

const FileName& File::name() const { return fileName; }

bool File::wipe() { return false; }

void File::open(unsigned) {}

std::int64_t File::flush() { return 0; }

bool File::remove() { return DeleteFileA(fileName.c_str()) != FALSE; }

}  // namespace vsk
