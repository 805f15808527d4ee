#pragma once
#include "app/Namespace.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

/// Runs one step of the world at a time on a thread of its own, so that the main thread can send
/// the last frame to the GPU meanwhile. Only one of the two threads touches the scene at a
/// time: Start hands it over, Wait takes it back (the lock between them orders every write before
/// the other side's reads). A failure of the step is thrown again by Wait.
class StepThread {
public:
  explicit StepThread(std::function<void(float)> step);
  ~StepThread();
  StepThread(const StepThread&) = delete;
  StepThread& operator=(const StepThread&) = delete;

  /// Starts a step of `dt` seconds. The previous one must have been waited for.
  void Start(float dt);
  /// Blocks until the step started last has finished; rethrows what it threw.
  void Wait();

private:
  void Loop();

  std::function<void(float)> _step;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _done;
  float _dt = 0;
  bool _pending = false;
  bool _running = false;
  bool _quit = false;
  std::exception_ptr _failure;
  std::thread _thread; // last: starts once everything above exists
};

} // namespace app
