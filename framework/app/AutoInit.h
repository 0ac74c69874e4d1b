// Start-up singletons: holders registered during static initialisation, created when the
// application initialises and destroyed in reverse order when it ends (the teardown,
// TearDown.h, calls destroyAll). The registry belongs to the application frame, yet includes
// nothing of the framework: the console and the time, whose singletons register here, include
// this one header of app/ and reach nothing above themselves through it.
#pragma once

#include <vector>

namespace vsk {

class AutoInitBase {
 public:
  constexpr AutoInitBase() = default;
  AutoInitBase(const AutoInitBase&) = delete;
  AutoInitBase& operator=(const AutoInitBase&) = delete;

  // Slot order: destructor, create, destroy.
  virtual ~AutoInitBase() = default;
  virtual void create() = 0;
  virtual void destroy() = 0;
};

// The holder of one singleton of type T. It knows the concrete type, so T needs no virtual
// destructor. Each type has a static holder, constant-initialised and never registered, for use
// on demand, and a registered holder on the heap whose instance lives from createAll() to
// tearDownFramework().
template <typename T>
class AutoInit : public AutoInitBase {
 public:
  constexpr AutoInit() = default;

  // Leaves the instance alone: the static holder goes at process exit while its instance may
  // still be in use by other static destructors.
  ~AutoInit() override {}

  void create() override {
    if (instance == nullptr) instance = new T;
  }
  void destroy() override {
    T* old = instance;
    instance = nullptr;
    delete old;
  }

  T* instance = nullptr;
};

// The registered holders in registration order; none before the first registration. The
// registry owns the holders.
extern std::vector<AutoInitBase*>* autoInitRegistry;

// Appends holder to the registry, making the registry first when there is none.
void registerAutoInit(AutoInitBase* holder);

// What a singleton type's static initialiser defines: it registers a new empty holder for T.
template <typename T>
struct AutoInitRegistration {
  AutoInitRegistration() { registerAutoInit(new AutoInit<T>); }
};

// Creates the instance of every registered holder, first registered first; always true. An
// exception from a constructor leaves at once, and the holders after it stay empty.
bool createAll();

// Destroys the registered singletons, last registered first, and the registry.
void destroyAll();

}  // namespace vsk
