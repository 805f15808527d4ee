#pragma once
#include "game/Base/Namespace.h"

#include <atomic>
#include <mutex>

namespace game {

/// A plain process-wide object, created with T's parameterless constructor on first use and kept
/// until the process ends. The player record is the one user.
/// The object is never destroyed at exit: its destructor would run after other process-wide
/// state it talks to (the event bus) is already gone.
template <class T> class SingletonRaw {
public:
  static T& Instance() {
    if (T* p = _instance.load(std::memory_order_acquire)) return *p;
    std::lock_guard<std::mutex> guard(_lock);
    T* p = _instance.load(std::memory_order_relaxed);
    if (!p) {
      p = new T();
      _instance.store(p, std::memory_order_release);
    }
    return *p;
  }
  static bool Exists() { return _instance.load(std::memory_order_acquire) != nullptr; }

  /// Test-only: destroys the instance so that the next use builds a fresh one, as a new process would.
  static void DestroyInstanceForTests() {
    std::lock_guard<std::mutex> guard(_lock);
    delete _instance.exchange(nullptr, std::memory_order_acq_rel);
  }

protected:
  SingletonRaw() = default;

private:
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::mutex _lock;
};

} // namespace game
