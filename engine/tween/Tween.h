#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSlot.h"

#include <cstdint>
#include <functional>

namespace engine {

class Curve;
class HandleOwner;

/// A handle to one tween of the world's Tweens pool. Copies refer to the same tween. Once the
/// tween is killed or recycled the handle reads inactive and every call on it does nothing, so a
/// component may keep a handle for as long as it likes.
///
/// Time: a tween counts game time (it stops while the time scale is 0) unless SetUpdate(true).
/// A tween made during a frame starts counting from the next frame; it reads its start value when
/// it first runs (after its delay), so setting a start pose right after creating it works.
class Tween {
public:
  Tween() = default;

  /// Not killed and not recycled (a finished tween with SetAutoKill(false) stays active).
  bool IsActive() const;
  /// Active, not paused and not finished.
  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration() const;
  /// Seconds into the current loop.
  float Elapsed() const;
  int CompletedLoops() const;

  Tween& SetEase(Ease e);
  /// Eases by a curve evaluated over t in [0, 1] (copied into the tween). An empty curve is
  /// logged and the ease becomes linear.
  Tween& SetEase(const Curve& curve);
  /// Total number of plays (1 = once, -1 = endless) and how each new loop starts.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Seconds to wait before the first loop (again after Restart(true)).
  Tween& SetDelay(float seconds);
  /// True: counts unscaled time, so it runs while the game is paused.
  Tween& SetUpdate(bool unscaled);
  /// False keeps the tween after it finishes, so it can be restarted or given a new end.
  Tween& SetAutoKill(bool autoKill);
  /// Also stops the tween (silently) once `owner` is destroyed; use it when callbacks touch
  /// an object other than the tween's target.
  Tween& SetLink(const HandleOwner& owner);
  /// Called once when the last loop ends (or on Complete / Kill(true)).
  Tween& OnComplete(std::function<void()> fn);
  /// Called after every step that changed the value.
  Tween& OnUpdate(std::function<void()> fn);

  /// New end value (its type must match the tween's: float for axis moves and value tweens,
  /// Vec3 for moves, scales, jumps and RotateBy angles, Quat for rotations). With
  /// `snapStart` the start is read again from the target's current value.
  Tween& ChangeEndValue(float end, bool snapStart = false) { return ChangeEnd(Vec4(end, 0, 0, 0), -1, snapStart, 1); }
  Tween& ChangeEndValue(const Vec2& end, bool snapStart = false) {
    return ChangeEnd(Vec4(end, 0, 0), -1, snapStart, 2);
  }
  Tween& ChangeEndValue(const Vec3& end, bool snapStart = false) { return ChangeEnd(Vec4(end, 0), -1, snapStart, 3); }
  Tween& ChangeEndValue(const Quat& end, bool snapStart = false) { return ChangeEnd(ToVec(end), -1, snapStart, 4); }
  /// Same, with a new duration.
  Tween& ChangeEndValue(float end, float duration, bool snapStart) {
    return ChangeEnd(Vec4(end, 0, 0, 0), duration, snapStart, 1);
  }
  Tween& ChangeEndValue(const Vec2& end, float duration, bool snapStart) {
    return ChangeEnd(Vec4(end, 0, 0), duration, snapStart, 2);
  }
  Tween& ChangeEndValue(const Vec3& end, float duration, bool snapStart) {
    return ChangeEnd(Vec4(end, 0), duration, snapStart, 3);
  }
  Tween& ChangeEndValue(const Quat& end, float duration, bool snapStart) {
    return ChangeEnd(ToVec(end), duration, snapStart, 4);
  }

  /// Back to the start value (the one read when it first ran, or by the last snapping
  /// ChangeEndValue) and plays again, with the delay unless told otherwise.
  void Restart(bool includeDelay = true);
  /// Stops the tween where it is; with `complete` it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false);
  /// Jumps to the end of the last loop and calls OnComplete; kept-alive tweens stay active.
  void Complete();
  void Pause();
  void Play();

  bool operator==(const Tween& o) const = default;

private:
  friend class Tweens;
  Tween(uint32_t system, uint32_t index, uint32_t generation)
      : _system(system), _index(index), _generation(generation) {}
  static Vec4 ToVec(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
  TweenSlot* Slot() const;
  Tween& ChangeEnd(const Vec4& end, float duration, bool snapStart, int arity);

  uint32_t _system = 0;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

} // namespace engine
