#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Transform;

/// The world's tweens: a pool of TweenSlots advanced once per frame in LateStep, after routines
/// and delayed calls. Created on demand by the first tween of a world.
///
/// Transform tweens hold their object by handle and stop silently once it is destroyed. Value
/// tweens drive any value through a getter and a setter, so UI code can animate its own types
/// (anchored positions, font sizes, colours); give them the owner of the value so that they stop
/// with it and so that KillAll finds them.
///
/// Slots are kept in fixed blocks and reused through a free list; callbacks are stored once when
/// set. Advancing running tweens allocates nothing.
class Tweens : public WorldSystem {
public:
  Tweens();
  ~Tweens() override;

  /// The current world's tweens, created on first use; null (and logged) without a world.
  static Tweens* Get();
  /// The current world's tweens if there are any.
  static Tweens* Find();

  // Transform tweens. Moves and rotations without "Local" are in world space.
  static Tween Move(Transform& t, const Vec3& end, float duration);
  static Tween MoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, end, duration, false); }
  static Tween MoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, end, duration, false); }
  static Tween MoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, end, duration, false); }
  static Tween LocalMove(Transform& t, const Vec3& end, float duration);
  static Tween LocalMoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, end, duration, true); }
  static Tween LocalMoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, end, duration, true); }
  static Tween LocalMoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, end, duration, true); }
  /// To a rotation, the shortest way.
  static Tween Rotate(Transform& t, const Quat& end, float duration);
  static Tween LocalRotate(Transform& t, const Quat& end, float duration);
  /// Turns the local rotation by Euler degrees (any size, 360 included); with incremental loops
  /// every loop adds the same turn again.
  static Tween RotateBy(Transform& t, const Vec3& eulerDegrees, float duration);
  static Tween Scale(Transform& t, const Vec3& end, float duration);
  /// Hops `jumps` times (each `height` high) and lands at `end` (world space).
  static Tween Jump(Transform& t, const Vec3& end, float height, int jumps, float duration);

  // Value tweens: `get` returns the current value, `set` receives each new one. `owner` (may
  // be null) is what the value belongs to.
  template <class G, class S> static Tween Float(const HandleOwner* owner, G get, S set, float end, float duration) {
    return CreateValue(
        TweenKind::Float, owner, [get]() { return Vec4(static_cast<float>(get()), 0, 0, 0); },
        [set](const Vec4& v) { set(v.x); }, Vec4(end, 0, 0, 0), duration);
  }
  /// Rounds to the nearest integer on every step.
  template <class G, class S> static Tween Int(const HandleOwner* owner, G get, S set, int end, float duration) {
    return CreateValue(
        TweenKind::Int, owner, [get]() { return Vec4(static_cast<float>(get()), 0, 0, 0); },
        [set](const Vec4& v) { set(static_cast<int>(std::lround(v.x))); }, Vec4(static_cast<float>(end), 0, 0, 0),
        duration);
  }
  template <class G, class S>
  static Tween Vector2(const HandleOwner* owner, G get, S set, const Vec2& end, float duration) {
    return CreateValue(
        TweenKind::Vector2, owner, [get]() { return Vec4(Vec2(get()), 0, 0); },
        [set](const Vec4& v) { set(Vec2(v.x, v.y)); }, Vec4(end, 0, 0), duration);
  }
  /// Tweens only the alpha of a colour; the colour's other channels are read back every step.
  template <class G, class S>
  static Tween Fade(const HandleOwner* owner, G getColour, S setColour, float endAlpha, float duration) {
    return CreateValue(
        TweenKind::Fade, owner, [getColour]() { return Vec4(Vec4(getColour()).a, 0, 0, 0); },
        [getColour, setColour](const Vec4& v) {
          Vec4 c = getColour();
          c.a = v.x;
          setColour(c);
        },
        Vec4(endAlpha, 0, 0, 0), duration);
  }

  /// Kills every tween of a target (a transform's tweens belong to its object; value tweens to
  /// their owner). Returns how many were killed.
  static int KillAll(const HandleOwner& target, bool complete = false);
  static int KillAll(const Transform& target, bool complete = false);

  /// Tweens that are active (running, paused, or finished and kept).
  int ActiveCount() const;
  /// Slots in the pool, used or free.
  size_t Capacity() const { return _blocks.size() * kBlockSize; }

  void LateStep(float gameDt, float realDt) override;
  void Shutdown() override;

private:
  friend class Tween;
  static constexpr uint32_t kBlockSize = 64;
  using Block = std::array<TweenSlot, kBlockSize>;

  static Tween MoveAxis(Transform& t, int axis, float end, float duration, bool local);
  static Tween CreateTransform(TweenKind kind, Transform& t, const Vec4& end, float duration);
  static Tween CreateValue(TweenKind kind, const HandleOwner* owner, std::function<Vec4()> get,
                           std::function<void(const Vec4&)> set, const Vec4& end, float duration);

  TweenSlot& At(uint32_t i) { return (*_blocks[i / kBlockSize])[i % kBlockSize]; }
  TweenSlot* Resolve(const Tween& t);
  TweenSlot& Allocate();
  Tween HandleOf(const TweenSlot& s) const { return Tween(_serial, s.index, s.generation); }
  void Grow();
  bool TargetsAlive(const TweenSlot& s) const;

  void Advance(TweenSlot& s, float dt);
  bool WrapLoops(TweenSlot& s);
  void NextLoop(TweenSlot& s);
  void Begin(TweenSlot& s);
  void Apply(TweenSlot& s, double linear);
  Vec4 ReadCurrent(const TweenSlot& s) const;
  void Finish(TweenSlot& s);
  void Fire(std::function<void()>& fn);

  void RestartSlot(TweenSlot& s, bool includeDelay);
  void CompleteSlot(TweenSlot& s);
  void KillSlot(TweenSlot& s, bool complete);
  void ChangeEndSlot(TweenSlot& s, const Vec4& end, float duration, bool snapStart, int arity);
  void Release(TweenSlot& s);
  void FlushReleased();

  uint32_t _serial;
  int _depth = 0; ///< > 0 while callbacks may run: released slots wait to be cleared
  std::vector<std::unique_ptr<Block>> _blocks;
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _released;
};

} // namespace engine
