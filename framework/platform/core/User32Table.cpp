#include "framework/platform/core/User32Table.h"

namespace vsk::user32 {

const Table& table() {
  static const Table loaded;
  return loaded;
}

}  // namespace vsk::user32
