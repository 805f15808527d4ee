#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class Transform;

/// How a looping tween starts its next loop.
enum class LoopType : uint8_t {
  Restart,     ///< from the start value again
  Yoyo,        ///< backwards to the start, then forwards again, and so on
  Incremental, ///< on from the end value by the same change
};

/// What a tween drives.
enum class TweenKind : uint8_t {
  Position,
  LocalPosition,
  PositionAxis,
  LocalPositionAxis,
  Rotation,
  LocalRotation,
  RotateBy,
  Scale,
  Jump,
  Float,
  Int,
  Vector2,
  Fade,
};

/// One tween in the pool. Values of every kind live in Vec4s: scalars in x, quaternions as
/// (x, y, z, w), RotateBy keeps its base rotation in `start` and its Euler degrees in `end`.
struct TweenSlot {
  uint32_t index = 0;
  uint32_t generation = 1;
  bool used = false;

  TweenKind kind = TweenKind::Position;
  uint8_t axis = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = ease::Default;
  bool useCurve = false;
  bool paused = false;
  bool complete = false;
  bool started = false;
  bool unscaled = false;
  bool autoKill = true;
  bool backward = false;

  int loops = 1; ///< total plays; negative: endless
  int completedLoops = 0;
  float duration = 0;
  float delay = 0;
  float delayLeft = 0;
  double elapsed = 0; ///< within the current loop
  uint64_t bornFrame = 0;

  Vec4 start{0};
  Vec4 end{0};
  Vec4 firstStart{0}; ///< where Restart goes back to
  Vec4 firstEnd{0};
  float jumpHeight = 0;
  int jumps = 1;

  Transform* transform = nullptr;   ///< valid while `target` resolves
  const HandleOwner* key = nullptr; ///< what KillAll matches
  HandleTable::Id target{};         ///< generation 0: none
  HandleTable::Id link{};

  Curve curve;
  std::function<Vec4()> get;
  std::function<void(const Vec4&)> set;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
};

} // namespace engine
