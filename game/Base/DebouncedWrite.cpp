#include "game/Base/DebouncedWrite.h"

#include "engine/core/Time.h"
#include "framework/save/PendingSaves.h"

namespace game {

namespace {
// Frame times add up in binary; half a second of them may fall a hair short.
constexpr double TimeEpsilon = 1e-6;
} // namespace

Routine DebouncedWrite(bool& inProgress, const double& timeToSave, bool force, std::function<void()> write,
                       std::function<void()> writeNow) {
  inProgress = true;
  struct Done {
    bool& flag;
    int pending;
    ~Done() {
      flag = false;
      framework::PendingSaves::Remove(pending);
    }
  } done{inProgress, framework::PendingSaves::Add(std::move(writeNow))};
  if (!force)
    while (timeToSave > Time::GameTime() + TimeEpsilon) co_await NextFrame();
  write();
}

} // namespace game
