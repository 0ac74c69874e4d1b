#include "framework/errors/MessageOrigin.h"

namespace vsk {

namespace {

// Constant-initialised, so that a message composed during static initialisation finds no origin
// rather than an unset pointer.
constinit const MessageOrigin* origin = nullptr;

}  // namespace

void setMessageOrigin(const MessageOrigin* newOrigin) { origin = newOrigin; }

const MessageOrigin* messageOrigin() { return origin; }

}  // namespace vsk
