#pragma once
#include <atomic>
#include <memory>
#include <mutex>

/// A plain process-wide object, created with T's parameterless constructor on first use and kept
/// until the process ends. The player record is the one user.
template <class T> class SingletonRaw {
public:
  static T& Instance() {
    T* p = _instance.load(std::memory_order_acquire);
    if (p) return *p;
    std::lock_guard<std::mutex> guard(_lock);
    if (!_owner) {
      _owner = std::make_unique<T>();
      _instance.store(_owner.get(), std::memory_order_release);
    }
    return *_owner;
  }
  static bool Exists() { return _instance.load(std::memory_order_acquire) != nullptr; }

  /// Test-only: drops the instance so that the next use builds a fresh one, as a new process would.
  static void DestroyInstanceForTests() {
    std::lock_guard<std::mutex> guard(_lock);
    _instance.store(nullptr, std::memory_order_release);
    _owner.reset();
  }

protected:
  SingletonRaw() = default;

private:
  static inline std::unique_ptr<T> _owner;
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::mutex _lock;
};
