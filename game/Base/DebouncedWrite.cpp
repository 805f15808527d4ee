#include "game/Base/DebouncedWrite.h"

#include "engine/core/Time.h"

namespace game {

namespace {
// Frame times add up in binary; half a second of them may fall a hair short.
constexpr double TimeEpsilon = 1e-6;
} // namespace

Routine DebouncedWrite(bool& inProgress, const double& timeToSave, bool force, std::function<void()> write) {
  inProgress = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{inProgress};
  if (!force)
    while (timeToSave > Time::GameTime() + TimeEpsilon) co_await NextFrame();
  write();
}

} // namespace game
