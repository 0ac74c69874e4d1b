// The origin of composed messages as the start-up and application objects give it (see
// framework/errors/MessageOrigin.h); the start-up object hands it to the errors when it is made.
#pragma once

#include "framework/errors/MessageOrigin.h"

namespace vsk {

// The running application's name, else the start-up object's, else none (the errors then take the
// program file's name); the start-up object's maker code (kept after it has gone) and, while
// there is a start-up object, its message module and then its instance.
const MessageOrigin& appMessageOrigin();

}  // namespace vsk
