#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Component;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, Child };
  Kind kind = Kind::None;
  double until = 0;                // game or unscaled time at which it may resume
  std::function<bool()> predicate; // for Until
  uint64_t child = 0;              // for Child: id of the routine waited on
  uint64_t frame = 0;              // frame in which the wait began
};

/// A timed routine written as a C++20 coroutine:
///   Routine Blink() { co_await WaitSeconds(0.5f); ... }
/// A Routine does nothing until a component starts it (Component::StartRoutine); it then runs
/// at once up to its first wait, and is resumed by the world each frame once its wait is over.
class Routine {
public:
  struct promise_type {
    RoutineWait wait;
    uint64_t id = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  Handle Release() { return std::exchange(_h, {}); }
  bool Valid() const { return static_cast<bool>(_h); }

  /// Awaiting a Routine inside another starts it and waits until it has finished.
  struct ChildAwaiter {
    Routine* child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

private:
  void Destroy() {
    if (_h) _h.destroy();
    _h = {};
  }
  Handle _h{};
};

/// Identifies a running routine so that it can be stopped.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

namespace routine_detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
} // namespace routine_detail

/// Waits this many seconds of game time (stops while the time scale is 0).
routine_detail::WaitAwaiter WaitSeconds(float seconds);
/// Waits this many seconds of unscaled time.
routine_detail::WaitAwaiter WaitRealSeconds(float seconds);
/// Waits until the next frame.
routine_detail::WaitAwaiter NextFrame();
/// Waits until the predicate holds (tested once per frame).
routine_detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

/// Runs routines for the world. Owned routines stop with their component.
class RoutineScheduler {
public:
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  /// Resumes every routine whose wait is over (once per frame).
  void Tick();
  void Clear();
  size_t Count() const { return _entries.size(); }

private:
  struct Entry {
    uint64_t id;
    Component* owner;
    Routine::Handle handle;
    uint64_t parent; // routine that waits for this one, 0 if none
    bool dead;
  };
  bool Ready(const Entry& e) const;
  void Resume(size_t index);
  void Finish(uint64_t id);
  Entry* Find(uint64_t id);
  std::vector<Entry> _entries;
  uint64_t _nextId = 1;
  friend struct Routine::ChildAwaiter;
};

} // namespace engine
