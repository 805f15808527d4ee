/*
 * Carries calls on a tween handle to its slot in the pool. Each call looks the slot up again, so a
 * stale handle reads as false or zero and changes nothing. Setters only write fields that the pool
 * reads when it steps or finishes the tween. Operations that can run user code raise the pool's
 * depth while they work and flush the released slots afterwards.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace engine {

namespace {
// User code (getters, setters, callbacks) may run inside these operations and kill tweens;
// slots released meanwhile are cleared only once it has returned.
class CallbackScope {
public:
  // Depth is a count and not a flag, because a callback may start another tween operation inside
  // this one.
  explicit CallbackScope(int& depth) : _depth(depth) { ++_depth; }
  ~CallbackScope() { --_depth; }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

private:
  int& _depth;
};
} // namespace

TweenSlot* Tween::Slot() const {
  Tweens* sys = Tweens::Find();
  return sys ? sys->Resolve(*this) : nullptr;
}

bool Tween::IsActive() const { return Slot() != nullptr; }
bool Tween::IsPlaying() const {
  const TweenSlot* s = Slot();
  return s && !s->paused && !s->complete;
}
bool Tween::IsComplete() const {
  const TweenSlot* s = Slot();
  return s && s->complete;
}
float Tween::Duration() const {
  const TweenSlot* s = Slot();
  return s ? s->duration : 0;
}
float Tween::Elapsed() const {
  const TweenSlot* s = Slot();
  return s ? static_cast<float>(s->elapsed) : 0;
}
int Tween::CompletedLoops() const {
  const TweenSlot* s = Slot();
  return s ? s->completedLoops : 0;
}

Tween& Tween::SetEase(Ease e) {
  if (TweenSlot* s = Slot()) {
    s->ease = e;
    // Apply prefers the curve while this flag is set, so choosing a named ease has to clear it.
    s->useCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
  TweenSlot* s = Slot();
  if (!s) return *this;
  // A curve without keys evaluates to 0 everywhere, which would hold the tween at its start value.
  if (curve.Empty()) {
    Log::Warning("Tween: the ease curve has no keys; the tween eases linearly.");
    s->ease = Ease::Linear;
    s->useCurve = false;
    return *this;
  }
  s->curve = curve;
  s->useCurve = true;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenSlot* s = Slot()) {
    // Zero becomes one play and a negative count becomes -1: 0 gives 1, -5 gives -1.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSlot* s = Slot()) {
    s->delay = std::max(0.0f, seconds);
    // Once the tween has started, a new delay only matters to a later Restart(true).
    if (!s->started) s->delayLeft = s->delay;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenSlot* s = Slot()) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenSlot* s = Slot()) s->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetLink(const HandleOwner& owner) {
  if (TweenSlot* s = Slot()) s->link = owner.Handle();
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenSlot* s = Slot()) s->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenSlot* s = Slot()) s->onUpdate = std::move(fn);
  return *this;
}

// A negative duration keeps the present one. Elapsed time and the finished flag are left alone, so
// a finished tween needs Restart to play towards its new end.
Tween& Tween::ChangeEnd(const Vec4& end, float duration, bool snapStart, int arity) {
  Tweens* sys = Tweens::Find();
  TweenSlot* s = sys ? sys->Resolve(*this) : nullptr;
  if (!s || !sys->TargetsAlive(*s)) return *this;
  {
    CallbackScope scope(sys->_depth);
    sys->ChangeEndSlot(*s, end, duration, snapStart, arity);
  }
  // Has to come after the scope has closed: FlushReleased does nothing while the depth is above
  // zero.
  sys->FlushReleased();
  return *this;
}

void Tween::Restart(bool includeDelay) {
  Tweens* sys = Tweens::Find();
  TweenSlot* s = sys ? sys->Resolve(*this) : nullptr;
  if (!s || !sys->TargetsAlive(*s)) return;
  {
    CallbackScope scope(sys->_depth);
    sys->RestartSlot(*s, includeDelay);
  }
  sys->FlushReleased();
}

void Tween::Kill(bool complete) {
  Tweens* sys = Tweens::Find();
  TweenSlot* s = sys ? sys->Resolve(*this) : nullptr;
  if (!s) return;
  {
    CallbackScope scope(sys->_depth);
    // A dead target must not be written to, not even to complete the tween.
    sys->KillSlot(*s, complete && sys->TargetsAlive(*s));
  }
  sys->FlushReleased();
}

void Tween::Complete() {
  Tweens* sys = Tweens::Find();
  TweenSlot* s = sys ? sys->Resolve(*this) : nullptr;
  if (!s || !sys->TargetsAlive(*s)) return;
  {
    CallbackScope scope(sys->_depth);
    sys->CompleteSlot(*s);
  }
  sys->FlushReleased();
}

void Tween::Pause() {
  if (TweenSlot* s = Slot()) s->paused = true;
}

// Only lifts the pause; a finished tween stays finished until Restart.
void Tween::Play() {
  if (TweenSlot* s = Slot()) s->paused = false;
}

} // namespace engine
