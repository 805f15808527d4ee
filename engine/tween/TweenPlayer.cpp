/*
 * Builds a tween from configured fields and ties its life to the component being enabled.
 * Configure fills the fields, OnEnable calls Play, and Play replaces the running tween with one
 * from Create, then applies ease, loops, delay and time source. Disabling kills the tween without
 * completing it, so the object stays in the pose it had reached.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

REGISTER_COMPONENT(TweenPlayer);

namespace {
constexpr const char* kKinds[] = {"Move", "LocalMove", "Rotate", "LocalRotate", "RotateBy", "Scale", "Jump"};

bool KnownKind(const std::string& k) {
  for (const char* name : kKinds)
    if (k == name) return true;
  return false;
}

bool LoopFromName(const std::string& name, LoopType& out) {
  if (name == "Restart")
    out = LoopType::Restart;
  else if (name == "Yoyo")
    out = LoopType::Yoyo;
  else if (name == "Incremental")
    out = LoopType::Incremental;
  else
    return false;
  return true;
}
} // namespace

void TweenPlayer::Configure(const Config& cfg) {
  if (cfg.Get("_kind", Kind) && !KnownKind(Kind)) {
    cfg.Error("_kind", "unknown tween kind '" + Kind + "'; nothing will play");
    // An empty kind matches no branch in Create, so Play gets an inactive handle and returns
    // early.
    Kind.clear();
  }
  cfg.Get("_to", To);
  cfg.Get("_relative", Relative);
  cfg.Get("_duration", Duration);
  std::string name;
  // FromName leaves EaseType alone on failure, so the message names the ease still held in the
  // field.
  if (cfg.Get("_ease", name) && !ease::FromName(name, EaseType))
    cfg.Error("_ease", "unknown ease '" + name + "'; using " + ease::Name(EaseType));
  cfg.Get("_curve", EaseCurve);
  cfg.Get("_loops", Loops);
  if (cfg.Get("_loopType", name) && !LoopFromName(name, Loop))
    cfg.Error("_loopType", "unknown loop type '" + name + "'; using Restart");
  cfg.Get("_delay", Delay);
  cfg.Get("_unscaled", Unscaled);
  cfg.Get("_jumpHeight", JumpHeight);
  cfg.Get("_jumps", Jumps);
}

void TweenPlayer::OnEnable() { Play(); }

void TweenPlayer::OnDisable() { _tween.Kill(); }

void TweenPlayer::Play() {
  // The old tween goes first; otherwise both would write to the same transform.
  _tween.Kill();
  _tween = Create();
  if (!_tween.IsActive()) return;
  if (EaseCurve.Empty())
    _tween.SetEase(EaseType);
  else
    _tween.SetEase(EaseCurve);
  _tween.SetLoops(Loops, Loop).SetDelay(Delay).SetUpdate(Unscaled);
}

Tween TweenPlayer::Create() {
  Transform& t = GetTransform();
  // Relative ends are fixed here from the current pose: at x = 2 with To.x = 3 the end is x = 5,
  // and playing again from there ends at 8.
  const Vec3 pos = Relative ? t.Position() + To : To;
  if (Kind == "Move") return Tweens::Move(t, pos, Duration);
  if (Kind == "LocalMove") return Tweens::LocalMove(t, Relative ? t.LocalPosition() + To : To, Duration);
  // Rotations to a target take the shorter way, so 270 degrees from no rotation turns 90
  // backwards; RotateBy turns through the whole angle.
  if (Kind == "Rotate") return Tweens::Rotate(t, math::Euler(To), Duration);
  if (Kind == "LocalRotate") return Tweens::LocalRotate(t, math::Euler(To), Duration);
  if (Kind == "RotateBy") return Tweens::RotateBy(t, To, Duration);
  if (Kind == "Scale") return Tweens::Scale(t, Relative ? t.LocalScale() + To : To, Duration);
  if (Kind == "Jump") return Tweens::Jump(t, pos, JumpHeight, Jumps, Duration);
  return {};
}

} // namespace engine
