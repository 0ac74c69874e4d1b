// The numbers of the string table's texts and of the codes the framework raises, by name. Each
// number stands here once; code everywhere else uses the name.
#pragma once

#include <cstdint>

namespace vsk {

enum MessageId : unsigned {
  // The interrupt key at a key prompt; AbortException's code, without a table text.
  MessageAbortedByKey = 11,

  // Free-text codes of the three classes: insert1 is the message's own text.
  MessageFatalFreeText = 1000,
  MessageErrorFreeText = 2000,
  MessageWarningFreeText = 4000,

  // File texts.
  MessageFileNotFound = 1001,
  MessageFolderNotFound = 1002,
  MessageFileCannotBeOpened = 1003,
  MessageFileCannotBeCreated = 1004,
  MessageCannotReadFromFile = 1009,
  MessageCannotWriteToFile = 1010,
  MessageTooManyOpenFiles = 1012,
  MessageAccessDenied = 1013,
  MessageNoMoreMemory = 1014,  // also the console's, when its text buffer cannot be had
  MessageInvalidDrive = 1015,
  MessageBadFileOrFolder = 1016,
  MessageDiskWriteProtected = 1017,
  MessageDiskCannotBeSelected = 1018,
  MessageDiskCannotBeSought = 1019,
  MessageDiskHasInvalidFormat = 1020,
  MessageInvalidDiskChange = 1021,
  MessageFileLocked = 1022,
  MessageFileAlreadyExists = 1029,

  // An invalid date or time, or one not set or not convertible; no table text.
  MessageBadDateTime = 1313,

  // Option parsing. The first two have no table text.
  MessageUnknownOption = 2001,     // unknown, or followed by more than it takes
  MessageArgumentUsedUp = 2003,    // ended before the option had what it needs
  MessageBadSpecification = 2023,  // "bad specification: %1"

  // Message words and texts the framework itself uses.
  MessageUndocumented = 55296,  // "Undocumented/internal (%1)"
  MessageError = 55297,
  MessageWarning = 55298,
  MessageFatalError = 55299,
  MessageAbortedByUser = 55376,
  MessagePressAnyKey = 55377,
};

// The severity classes by code: below FirstErrorCode (negative codes included) fatal, then error,
// and from FirstWarningCode on warning.
inline constexpr std::int64_t FirstErrorCode = MessageErrorFreeText;
inline constexpr std::int64_t FirstWarningCode = MessageWarningFreeText;

}  // namespace vsk
