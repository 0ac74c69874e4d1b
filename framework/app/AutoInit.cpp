#include "framework/app/AutoInit.h"

#include <memory>

namespace vsk {

std::vector<AutoInitBase*>* autoInitRegistry = nullptr;

void registerAutoInit(AutoInitBase* holder) {
  std::unique_ptr<AutoInitBase> owned(holder);  // not lost if the list cannot grow
  if (autoInitRegistry == nullptr) autoInitRegistry = new std::vector<AutoInitBase*>;
  autoInitRegistry->push_back(owned.get());
  owned.release();
}

bool createAll() {
  if (autoInitRegistry == nullptr) return true;
  for (AutoInitBase* holder : *autoInitRegistry) holder->create();
  return true;
}

void destroyAll() {
  if (std::vector<AutoInitBase*>* registry = autoInitRegistry) {
    for (auto it = registry->rbegin(); it != registry->rend(); ++it) {
      (*it)->destroy();
      delete *it;
    }
    autoInitRegistry = nullptr;
    delete registry;
  }
}

}  // namespace vsk
