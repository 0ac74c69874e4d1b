// One small owner per kind of system handle: not copyable, movable, and closing never changes the
// thread's last error, so a caller can read GetLastError() after an owner went out of scope.
#pragma once

#include "framework/platform/core/Win.h"

#include <utility>

namespace vsk {

template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Handle handle) noexcept : owned(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : owned(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

  [[nodiscard]] bool valid() const noexcept { return owned != Traits::invalid(); }
  explicit operator bool() const noexcept { return valid(); }
  [[nodiscard]] Handle get() const noexcept { return owned; }

  Handle release() noexcept { return std::exchange(owned, Traits::invalid()); }

  void reset(Handle handle = Traits::invalid()) noexcept {
    Handle old = std::exchange(owned, handle);
    if (old != Traits::invalid()) {
      DWORD lastError = GetLastError();
      Traits::close(old);
      SetLastError(lastError);
    }
  }

 private:
  Handle owned = Traits::invalid();
};

// Kernel objects whose "no handle" is NULL: processes, threads, events.
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle invalid() noexcept { return nullptr; }
  static void close(Handle h) noexcept { CloseHandle(h); }
};

// Files and tool-help snapshots, whose "no handle" is INVALID_HANDLE_VALUE.
struct FileHandleTraits {
  using Handle = HANDLE;
  static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void close(Handle h) noexcept { CloseHandle(h); }
};

struct RegistryKeyTraits {
  using Handle = HKEY;
  static Handle invalid() noexcept { return nullptr; }
  static void close(Handle h) noexcept { RegCloseKey(h); }
};

struct ModuleTraits {
  using Handle = HMODULE;
  static Handle invalid() noexcept { return nullptr; }
  static void close(Handle h) noexcept { FreeLibrary(h); }
};

// Memory the system allocated for the caller with LocalAlloc (a security descriptor).
struct LocalMemoryTraits {
  using Handle = HLOCAL;
  static Handle invalid() noexcept { return nullptr; }
  static void close(Handle h) noexcept { LocalFree(h); }
};

using KernelHandle = UniqueHandle<KernelHandleTraits>;
using FileHandle = UniqueHandle<FileHandleTraits>;
using SnapshotHandle = UniqueHandle<FileHandleTraits>;
using RegistryKey = UniqueHandle<RegistryKeyTraits>;
using ModuleHandle = UniqueHandle<ModuleTraits>;
using LocalMemory = UniqueHandle<LocalMemoryTraits>;

}  // namespace vsk
