#include "tool/EntryArguments.h"

namespace {
bool isBlankOrControl(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 0x01 && byte <= 0x20;
}
}  // namespace

const char* argumentsAfterProgramName(const char* commandLine) {
  if (commandLine == nullptr) return "";
  const char* p = commandLine;
  if (*p == '"') {
    ++p;
    while (*p != '\0' && *p != '"') ++p;
    if (*p == '"') ++p;
  } else {
    while (*p != '\0' && !isBlankOrControl(*p)) ++p;
  }
  while (isBlankOrControl(*p)) ++p;
  return p;
}
