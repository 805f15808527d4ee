#include "app/RunControls.h"

#include "engine/core/Time.h"

namespace app {

namespace {
// Pausing stops game time; resuming brings back whatever scale was in force before.
RunControls::PauseHandler DefaultPauseHandler() {
  return [saved = 1.0f](bool paused) mutable {
    if (paused) {
      saved = Time::Scale();
      Time::SetScale(0);
    } else {
      Time::SetScale(saved);
    }
  };
}
} // namespace

RunControls::RunControls() : _pause(DefaultPauseHandler()) {}

void RunControls::SetPauseHandler(PauseHandler handler) {
  _pause = handler ? std::move(handler) : DefaultPauseHandler();
}

bool RunControls::StopRequested() const {
  for (auto& c : _stop)
    if (c && c()) return true;
  return false;
}

} // namespace app
