/*
 * Hands steps to a worker through two flags under one mutex: Start raises _pending, Loop swaps it
 * for _running, and Wait returns once both are down.
 */
#include "app/StepThread.h"

#include <utility>

namespace app {

StepThread::StepThread(std::function<void(float)> step) : _step(std::move(step)), _thread([this] { Loop(); }) {}

StepThread::~StepThread() {
  {
    std::unique_lock lock(_mutex);
    // Loop tests _quit before _pending, so quitting without this wait could drop a step already
    // handed over.
    _done.wait(lock, [this] { return !_pending && !_running; });
    _quit = true;
  }
  _wake.notify_one();
  _thread.join();
}

void StepThread::Start(float dt) {
  {
    std::lock_guard lock(_mutex);
    _dt = dt;
    _pending = true;
  }
  _wake.notify_one();
}

void StepThread::Wait() {
  std::exception_ptr failure;
  {
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return !_pending && !_running; });
    failure = std::exchange(_failure, nullptr);
  }
  if (failure) std::rethrow_exception(failure);
}

void StepThread::Loop() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _pending || _quit; });
    if (_quit) return;
    _pending = false;
    _running = true;
    const float dt = _dt;
    lock.unlock();
    try {
      _step(dt);
    } catch (...) {
      // An exception leaving the thread's function would end the program, so it is kept for Wait
      // and the loop goes on.
      lock.lock();
      _failure = std::current_exception();
      _running = false;
      _done.notify_all();
      continue;
    }
    lock.lock();
    _running = false;
    _done.notify_all();
  }
}

} // namespace app
