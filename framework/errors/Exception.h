// The framework's exception family. An exception carries a code, up to three inserts and a
// context; its one-line message is composed only when asked for.
#pragma once

#include "framework/files/FileName.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace vsk {

enum class Severity { FatalError, Error, Warning };

// Below FirstErrorCode (negative codes included) fatal, below FirstWarningCode error, from it on
// warning (framework/errors/MessageIds.h).
Severity severityOf(std::int64_t code);

class Exception : public std::exception {
 public:
  explicit Exception(std::int64_t code, std::string insert1 = {}, std::string insert2 = {},
                     std::string insert3 = {}, const std::string& context = {});
  // A copy takes the fields, not the composed text: it composes its own on demand.
  Exception(const Exception& other);
  Exception& operator=(const Exception& other);
  ~Exception() override;

  // Both return the full one-line message; the text stays valid until the next call of either on
  // this object, or until the object goes.
  const char* what() const noexcept override;
  virtual const char* messageText() const;

  std::int64_t getCode() const { return code; }
  void setContext(std::string text) { context = std::move(text); }

  const std::string& getInsert1() const { return insert1; }
  const std::string& getInsert2() const { return insert2; }
  const std::string& getInsert3() const { return insert3; }
  const std::string& getContext() const { return context; }

 protected:
  const char* storeComposed(std::string text) const;

  std::int64_t code;
  std::string insert1;
  std::string insert2;
  std::string insert3;
  std::string context;

 private:
  mutable std::unique_ptr<std::string> composedText;
};

class FileException : public Exception {
 public:
  explicit FileException(std::int64_t code, std::string insert1 = {}, std::string insert2 = {},
                         std::string insert3 = {}, const std::string& context = {});
  FileException(const FileException& other) = default;
  FileException& operator=(const FileException& other) = default;
  ~FileException() override;

  // %1 is the display form of the file name, %2 and %3 are insert1 and insert2.
  const char* messageText() const override;

  void setFileName(const FileName& name) { fileName = name; }
  void setSystemError(unsigned value) { systemError = value; }
  const FileName& getFileName() const { return fileName; }
  unsigned getSystemError() const { return systemError; }

 private:
  FileName fileName;
  unsigned systemError = 0;
};

class AbortException : public Exception {
 public:
  explicit AbortException(std::int64_t code) : Exception(code) {}
};

}  // namespace vsk
