/*
 * Keeps tweens in a pool of reusable slots and moves them forward once per LateStep. The factory
 * functions fill a slot and hand out a handle; each step then goes through Advance, which counts
 * the delay, reads the start value, wraps loops, writes the value with Apply and ends in Finish.
 * Slots, the free list and the released list are shared by all of this. While `_depth` is above
 * zero, released slots wait in the released list, and FlushReleased makes them reusable once the
 * outermost operation is done.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
// Makes up for rounding in summed frame times: 0.9999995 of a 1 second loop already counts as its
// end.
constexpr double kEndEpsilon = 1e-6;
// A huge frame step must not spin through millions of short loops.
constexpr int kMaxLoopsPerStep = 1000;

// Incremented before use, so the first pool gets 1 and a default handle, whose system is 0, does
// not match it.
std::atomic<uint32_t> g_serial{0};

// Quat's constructor takes w first, while the Vec4 form stores it last.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 ToVec(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

// Unclamped, so back eases overshoot the rotation as they do positions.
Quat SlerpShortest(const Quat& a, Quat b, float t) {
  // q and -q are the same rotation; a negative dot product means b lies the long way round, so it
  // is negated.
  float d = glm::dot(a, b);
  if (d < 0) {
    b = -b;
    d = -d;
  }
  // Close to parallel, sin(theta) nears zero and the division below loses precision, so a
  // normalized straight blend is used instead.
  if (d > 0.9995f)
    return glm::normalize(
        Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
  const float theta = std::acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  return glm::normalize(a * (std::sin((1 - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

// Height of a series of hops at linear time t: each hop is a parabola that is 1 at its top.
float HopArc(float t, int jumps) {
  const float phase = t * static_cast<float>(std::max(1, jumps));
  const float p = phase - std::floor(phase);
  if (t >= 1) return 0;
  return 4 * p * (1 - p);
}

// Number of components an end value must have. RotateBy falls under 3 because its end holds Euler
// degrees, although its start is a quaternion.
int Arity(TweenKind k) {
  switch (k) {
  case TweenKind::PositionAxis:
  case TweenKind::LocalPositionAxis:
  case TweenKind::Float:
  case TweenKind::Int:
  case TweenKind::Fade:
    return 1;
  case TweenKind::Vector2:
    return 2;
  case TweenKind::Rotation:
  case TweenKind::LocalRotation:
    return 4;
  default:
    return 3;
  }
}
} // namespace

Tweens::Tweens() : _serial(++g_serial) {}
Tweens::~Tweens() = default;

// Never creates the pool, so using a handle has no side effect in a world without tweens; Get adds
// the pool on demand.
Tweens* Tweens::Find() {
  World* w = World::Current();
  return w ? w->System<Tweens>() : nullptr;
}

Tweens* Tweens::Get() {
  World* w = World::Current();
  if (!w) {
    Log::Error("Tweens: there is no world; the tween was not started.");
    return nullptr;
  }
  if (Tweens* t = w->System<Tweens>()) return t;
  return &w->AddSystem<Tweens>();
}

void Tweens::Grow() {
  const auto first = static_cast<uint32_t>(Capacity());
  _blocks.push_back(std::make_unique<Block>());
  for (uint32_t i = 0; i < kBlockSize; ++i) At(first + i).index = first + i;
  // Both lists get room for every slot up front, so releasing a tween does not have to allocate.
  _free.reserve(Capacity());
  _released.reserve(Capacity());
  // Pushed in reverse because Allocate takes from the back: the lowest new index is handed out
  // first.
  for (uint32_t i = kBlockSize; i > 0; --i) _free.push_back(first + i - 1);
}

TweenSlot& Tweens::Allocate() {
  if (_free.empty()) Grow();
  TweenSlot& s = At(_free.back());
  _free.pop_back();
  // Index and generation have to survive the reset below. With the generation back at 1, old
  // handles could match the new tween.
  const uint32_t index = s.index;
  const uint32_t generation = s.generation;
  Curve keep = std::move(s.curve); // keeps the key buffer for the next curve ease
  s = TweenSlot{};
  s.index = index;
  s.generation = generation;
  s.curve = std::move(keep);
  s.used = true;
  s.bornFrame = Time::FrameCount();
  return s;
}

// The serial rejects handles of another pool, the capacity check keeps the index in range, and the
// generation rejects handles to an earlier use of the slot.
TweenSlot* Tweens::Resolve(const Tween& t) {
  if (t._system != _serial || t._index >= Capacity()) return nullptr;
  TweenSlot& s = At(t._index);
  return s.used && s.generation == t._generation ? &s : nullptr;
}

// The start value is not read here but in Begin, on the first step after the delay. `key` serves
// KillAll's matching, while `target` tells whether the object still exists.
Tween Tweens::CreateTransform(TweenKind kind, Transform& t, const Vec4& end, float duration) {
  Tweens* sys = Get();
  if (!sys) return {};
  TweenSlot& s = sys->Allocate();
  s.kind = kind;
  s.transform = &t;
  s.key = &t.Object();
  s.target = t.Object().Handle();
  s.end = s.firstEnd = end;
  s.duration = std::max(0.0f, duration);
  return sys->HandleOf(s);
}

Tween Tweens::CreateValue(TweenKind kind, const HandleOwner* owner, std::function<Vec4()> get,
                          std::function<void(const Vec4&)> set, const Vec4& end, float duration) {
  Tweens* sys = Get();
  if (!sys) return {};
  TweenSlot& s = sys->Allocate();
  s.kind = kind;
  s.key = owner;
  // Without an owner the target keeps generation 0, which TargetsAlive reads as nothing to check,
  // and KillAll cannot match the null key.
  if (owner) s.target = owner->Handle();
  s.get = std::move(get);
  s.set = std::move(set);
  s.end = s.firstEnd = end;
  s.duration = std::max(0.0f, duration);
  return sys->HandleOf(s);
}

Tween Tweens::Move(Transform& t, const Vec3& end, float duration) {
  return CreateTransform(TweenKind::Position, t, Vec4(end, 0), duration);
}
Tween Tweens::LocalMove(Transform& t, const Vec3& end, float duration) {
  return CreateTransform(TweenKind::LocalPosition, t, Vec4(end, 0), duration);
}
Tween Tweens::MoveAxis(Transform& t, int axis, float end, float duration, bool local) {
  Tween tw =
      CreateTransform(local ? TweenKind::LocalPositionAxis : TweenKind::PositionAxis, t, Vec4(end, 0, 0, 0), duration);
  // Filling in the axis after creation is in time, since the tween first reads it when it begins.
  // It indexes a Vec3, so it must be 0, 1 or 2.
  if (Tweens* sys = Find())
    if (TweenSlot* s = sys->Resolve(tw)) s->axis = static_cast<uint8_t>(axis);
  return tw;
}
Tween Tweens::Rotate(Transform& t, const Quat& end, float duration) {
  return CreateTransform(TweenKind::Rotation, t, ToVec(end), duration);
}
Tween Tweens::LocalRotate(Transform& t, const Quat& end, float duration) {
  return CreateTransform(TweenKind::LocalRotation, t, ToVec(end), duration);
}
Tween Tweens::RotateBy(Transform& t, const Vec3& eulerDegrees, float duration) {
  return CreateTransform(TweenKind::RotateBy, t, Vec4(eulerDegrees, 0), duration);
}
Tween Tweens::Scale(Transform& t, const Vec3& end, float duration) {
  return CreateTransform(TweenKind::Scale, t, Vec4(end, 0), duration);
}
Tween Tweens::Jump(Transform& t, const Vec3& end, float height, int jumps, float duration) {
  Tween tw = CreateTransform(TweenKind::Jump, t, Vec4(end, 0), duration);
  if (Tweens* sys = Find())
    if (TweenSlot* s = sys->Resolve(tw)) {
      s->jumpHeight = height;
      s->jumps = std::max(1, jumps);
    }
  return tw;
}

int Tweens::KillAll(const HandleOwner& target, bool complete) {
  Tweens* sys = Find();
  if (!sys) return 0;
  int killed = 0;
  // Holds back recycling during the loop, so a completion callback that makes a tween cannot be
  // given a slot just released here.
  ++sys->_depth;
  // Capacity is read again on each pass, so a tween that a callback makes for this target in a
  // later slot is killed too.
  for (uint32_t i = 0; i < sys->Capacity(); ++i) {
    TweenSlot& s = sys->At(i);
    if (!s.used || s.key != &target) continue;
    sys->KillSlot(s, complete && sys->TargetsAlive(s));
    ++killed;
  }
  --sys->_depth;
  sys->FlushReleased();
  return killed;
}

int Tweens::KillAll(const Transform& target, bool complete) { return KillAll(target.Object(), complete); }

int Tweens::ActiveCount() const {
  int n = 0;
  for (auto& b : _blocks)
    for (auto& s : *b) n += s.used ? 1 : 0;
  return n;
}

bool Tweens::TargetsAlive(const TweenSlot& s) const {
  if (s.target.generation != 0 && !HandleTable::Resolve(s.target)) return false;
  if (s.link.generation != 0 && !HandleTable::Resolve(s.link)) return false;
  return true;
}

void Tweens::LateStep(float gameDt, float realDt) {
  ++_depth;
  const uint64_t frame = Time::FrameCount();
  const auto count = static_cast<uint32_t>(Capacity()); // tweens made by callbacks wait for the next frame
  for (uint32_t i = 0; i < count; ++i) {
    TweenSlot& s = At(i);
    if (!s.used) continue;
    // Checked before the paused and finished flags, so tweens in those states are also released
    // when their target or link is gone. No callback runs.
    if (!TargetsAlive(s)) {
      Release(s);
      continue;
    }
    if (s.paused || s.complete || s.bornFrame == frame) continue;
    const float dt = s.unscaled ? realDt : gameDt;
    // At time scale 0 a scaled tween takes no step at all, so its OnUpdate is not called either.
    if (dt > 0) Advance(s, dt);
  }
  --_depth;
  FlushReleased();
}

// Runs no callbacks. Afterwards the capacity is 0, so Resolve turns down the remaining handles.
void Tweens::Shutdown() {
  for (auto& b : _blocks)
    for (auto& s : *b)
      if (s.used) {
        s.used = false;
        ++s.generation;
      }
  _blocks.clear();
  _free.clear();
  _released.clear();
}

void Tweens::Begin(TweenSlot& s) {
  s.start = s.firstStart = ReadCurrent(s);
  s.firstEnd = s.end;
  s.started = true;
}

void Tweens::Advance(TweenSlot& s, float dt) {
  if (s.delayLeft > 0) {
    s.delayLeft -= dt;
    if (s.delayLeft > 0) return;
    // Time left over from the delay goes into the first loop: 0.1 s of delay and a 0.25 s step
    // leave 0.15 s.
    dt = -s.delayLeft;
    s.delayLeft = 0;
  }
  if (!s.started) Begin(s);
  s.elapsed += dt;
  const bool finished = WrapLoops(s);
  // A duration of zero goes straight to the end value and avoids the division.
  Apply(s, finished || s.duration <= 0 ? 1.0 : s.elapsed / s.duration);
  // OnUpdate may kill the tween, so the slot must still be the same live tween before it is
  // finished.
  const uint32_t generation = s.generation;
  Fire(s.onUpdate);
  if (finished && s.used && s.generation == generation) Finish(s);
}

// Takes whole loops out of the elapsed time: an endless 1 s tween at 2.25 s counts two loops and
// keeps 0.25 s. Returns true only when the last play of a finite tween ends, with elapsed set to
// the duration.
bool Tweens::WrapLoops(TweenSlot& s) {
  for (int guard = 0; s.elapsed + kEndEpsilon >= s.duration; ++guard) {
    const int plays = std::max(1, s.loops);
    if (s.loops >= 0 && s.completedLoops + 1 >= plays) {
      s.completedLoops = plays;
      s.elapsed = s.duration;
      return true;
    }
    ++s.completedLoops;
    NextLoop(s);
    // Subtracting a zero duration would never end the loop, so an endless tween of that kind
    // counts one loop per step.
    if (s.duration <= 0 || guard >= kMaxLoopsPerStep) {
      s.elapsed = s.duration;
      break;
    }
    s.elapsed -= s.duration;
  }
  return false;
}

void Tweens::NextLoop(TweenSlot& s) {
  switch (s.loopType) {
  case LoopType::Restart:
    return;
  case LoopType::Yoyo:
    s.backward = !s.backward;
    return;
  case LoopType::Incremental:
    break;
  }
  // Rotations repeat their change by multiplying: delta is the turn from a to b, applied once more
  // after b. Other values add it, so 0 to 2 becomes 2 to 4.
  if (s.kind == TweenKind::Rotation || s.kind == TweenKind::LocalRotation) {
    const Quat a = ToQuat(s.start), b = ToQuat(s.end);
    const Quat delta = glm::inverse(a) * b;
    s.start = s.end;
    s.end = ToVec(glm::normalize(b * delta));
  } else if (s.kind == TweenKind::RotateBy) {
    // Only the base rotation moves on; `end` holds the angles of one loop and stays the same.
    s.start = ToVec(glm::normalize(ToQuat(s.start) * math::Euler(Vec3(s.end))));
  } else {
    const Vec4 change = s.end - s.start;
    s.start = s.end;
    s.end += change;
  }
}

Vec4 Tweens::ReadCurrent(const TweenSlot& s) const {
  const Transform* t = s.transform;
  switch (s.kind) {
  case TweenKind::Position:
  case TweenKind::Jump:
    return Vec4(t->Position(), 0);
  case TweenKind::LocalPosition:
    return Vec4(t->LocalPosition(), 0);
  case TweenKind::PositionAxis:
    return Vec4(t->Position()[s.axis], 0, 0, 0);
  case TweenKind::LocalPositionAxis:
    return Vec4(t->LocalPosition()[s.axis], 0, 0, 0);
  case TweenKind::Rotation:
    return ToVec(t->Rotation());
  case TweenKind::LocalRotation:
  case TweenKind::RotateBy:
    return ToVec(t->LocalRotation());
  case TweenKind::Scale:
    return Vec4(t->LocalScale(), 0);
  default:
    return s.get ? s.get() : s.start;
  }
}

void Tweens::Apply(TweenSlot& s, double linear) {
  // The clamp also catches a slightly negative elapsed time, which the end tolerance can leave
  // after a loop is subtracted.
  float t = static_cast<float>(std::clamp(linear, 0.0, 1.0));
  // Time is flipped before easing, so the way back retraces the way out: with OutQuad, a quarter
  // into the return reads t = 0.75, progress 0.9375.
  if (s.backward) t = 1 - t;
  const float p = s.useCurve ? s.curve.Evaluate(t) : ease::Evaluate(s.ease, t);
  // Written as a blend of both ends so that p = 0 and p = 1 give the ends exactly.
  const Vec4 v = s.start * (1 - p) + s.end * p;
  Transform* tr = s.transform;
  switch (s.kind) {
  case TweenKind::Position:
    tr->SetPosition(Vec3(v));
    break;
  case TweenKind::LocalPosition:
    tr->SetLocalPosition(Vec3(v));
    break;
  case TweenKind::PositionAxis: {
    // The other two components are read fresh, so tweens on different axes of one transform can
    // run together.
    Vec3 pos = tr->Position();
    pos[s.axis] = v.x;
    tr->SetPosition(pos);
    break;
  }
  case TweenKind::LocalPositionAxis: {
    Vec3 pos = tr->LocalPosition();
    pos[s.axis] = v.x;
    tr->SetLocalPosition(pos);
    break;
  }
  case TweenKind::Rotation:
  case TweenKind::LocalRotation: {
    const Quat q = p == 1 ? ToQuat(s.end) : p == 0 ? ToQuat(s.start) : SlerpShortest(ToQuat(s.start), ToQuat(s.end), p);
    if (s.kind == TweenKind::Rotation)
      tr->SetRotation(q);
    else
      tr->SetLocalRotation(q);
    break;
  }
  case TweenKind::RotateBy:
    // Scaling the angles instead of blending quaternions keeps turns beyond 180 degrees: 720
    // degrees at half progress is a turn of 360.
    tr->SetLocalRotation(ToQuat(s.start) * math::Euler(Vec3(s.end) * p));
    break;
  case TweenKind::Scale:
    tr->SetLocalScale(Vec3(v));
    break;
  case TweenKind::Jump: {
    Vec3 pos(v);
    // Hops follow linear time t while the path follows eased progress p, so the ease does not
    // change their rhythm.
    pos.y += s.jumpHeight * HopArc(t, s.jumps);
    tr->SetPosition(pos);
    break;
  }
  default:
    if (s.set) s.set(v);
    break;
  }
}

void Tweens::Finish(TweenSlot& s) {
  const uint32_t generation = s.generation;
  // Set before the callback, because a Restart inside it clears the flag and so keeps the tween
  // from being released below.
  s.complete = true;
  Fire(s.onComplete);
  // The callback may have restarted or killed the tween.
  if (s.used && s.generation == generation && s.complete && s.autoKill) Release(s);
}

void Tweens::Fire(std::function<void()>& fn) {
  if (!fn) return;
  // While the depth is raised, Release leaves the slot's functions alone, so a callback that kills
  // its own tween is not destroyed while it runs.
  ++_depth;
  fn();
  --_depth;
}

void Tweens::RestartSlot(TweenSlot& s, bool includeDelay) {
  // Going back to the first ends undoes the shifts of incremental loops.
  s.start = s.firstStart;
  s.end = s.firstEnd;
  s.elapsed = 0;
  s.completedLoops = 0;
  s.backward = false;
  s.complete = false;
  s.paused = false;
  s.delayLeft = includeDelay ? s.delay : 0;
  s.bornFrame = Time::FrameCount();
  // Puts the start value back at once, even if a delay follows. A tween that never began has no
  // start value to write yet.
  if (s.started) Apply(s, 0);
}

void Tweens::CompleteSlot(TweenSlot& s) {
  if (s.complete) return;
  if (!s.started) Begin(s);
  s.delayLeft = 0;
  // Steps through the remaining loops so that the last one ends in the right place: a Yoyo tween
  // with 2 plays finishes at its start. An endless tween finishes at the end of its current loop.
  if (s.loops > 0)
    for (int guard = 0; s.completedLoops + 1 < s.loops && guard < kMaxLoopsPerStep; ++guard) {
      ++s.completedLoops;
      NextLoop(s);
    }
  s.completedLoops = std::max(s.completedLoops, s.loops);
  s.elapsed = s.duration;
  Apply(s, 1);
  Finish(s);
}

void Tweens::KillSlot(TweenSlot& s, bool complete) {
  const uint32_t generation = s.generation;
  if (complete && !s.complete) CompleteSlot(s);
  // CompleteSlot may already have released the tween. A second release would list the slot twice
  // and later give it to two tweens.
  if (s.used && s.generation == generation) Release(s);
}

void Tweens::ChangeEndSlot(TweenSlot& s, const Vec4& end, float duration, bool snapStart, int arity) {
  if (arity != Arity(s.kind)) {
    Log::Warning("Tween: ChangeEndValue with a value of {0} components on a tween of {1}; ignored.", arity,
                 Arity(s.kind));
    return;
  }
  if (snapStart) {
    s.start = ReadCurrent(s);
    // Marks the start as read, so a snap during the delay fixes it now and Begin will not read it
    // again.
    s.started = true;
  }
  s.end = end;
  if (duration >= 0) s.duration = duration;
  if (s.started) s.firstStart = s.start;
  s.firstEnd = s.end;
}

void Tweens::Release(TweenSlot& s) {
  s.used = false;
  // Changing the generation makes existing handles stale at once. Zero is skipped on wrap-around
  // because default handles carry it.
  if (++s.generation == 0) s.generation = 1;
  if (_depth > 0)
    _released.push_back(s.index); // its callbacks may be running: clear them once they are done
  else {
    s.get = nullptr;
    s.set = nullptr;
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    _free.push_back(s.index);
  }
}

void Tweens::FlushReleased() {
  // Nested calls return here, leaving the cleanup to the outermost operation.
  if (_depth > 0) return;
  for (uint32_t i : _released) {
    TweenSlot& s = At(i);
    s.get = nullptr;
    s.set = nullptr;
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    _free.push_back(i);
  }
  _released.clear();
}

} // namespace engine
