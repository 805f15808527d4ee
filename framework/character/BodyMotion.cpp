#include "framework/character/BodyMotion.h"

#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/MeleeWeapon.h"
#include "framework/weapons/WeaponHandler.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace framework {

REGISTER_COMPONENT(BodyMotion);

namespace {
float Clamp01(float u) { return std::clamp(u, 0.0f, 1.0f); }
float Smooth(float u) {
  u = Clamp01(u);
  return u * u * (3.0f - 2.0f * u);
}
// A teleport (a respawn) is not a sprint: one frame's jump is not taken as walking.
constexpr float MaxWalkSpeed = 20;
// How fast the bob follows a change of speed (per second).
constexpr float BobFollow = 10;
} // namespace

void BodyMotion::Configure(const Config& cfg) {
  cfg.AtLeast("BobHeight", BobHeight, 0.0f);
  cfg.Above("StrideLength", StrideLength, 0.0f);
  cfg.Above("BobFullSpeed", BobFullSpeed, 0.0f);
  cfg.Get("SwayDegrees", SwayDegrees);
  cfg.Get("LungeDistance", LungeDistance);
  cfg.Get("LungeLean", LungeLean);
  cfg.AtLeast("LungeRecover", LungeRecover, 0.0f);
  cfg.AtLeast("FallSeconds", FallSeconds, 0.0f);
  cfg.Get("FallLift", FallLift);
  cfg.Get("SinkDelay", SinkDelay);
  cfg.Above("SinkSeconds", SinkSeconds, 0.0f);
}

void BodyMotion::OnEnable() {
  ShapePose::OnEnable();
  _character = GetInParents<Character>();
  Character* c = _character.Get();
  _shadow = c ? c->Object().GetInChildren<engine::BlobShadow>(true) : nullptr;
  _hasFeet = false;
  _bobScale = 0;
  _deadAt = -1;
}

void BodyMotion::OnDisable() {
  ShapePose::OnDisable();
  Rest();
}

// Whatever the body did, a pooled or respawned one starts upright with its whole shadow.
void BodyMotion::Rest() {
  Clear();
  _deadAt = -1;
  if (engine::BlobShadow* s = _shadow.Get()) s->SetStrength(1);
}

float BodyMotion::FallAngle(float t) const {
  if (FallSeconds <= 0 || t < 0) return 0;
  const float u = Clamp01(t / FallSeconds);
  // Slow to leave the feet and fast at the end, as a body that goes over.
  return 90.0f * u * u;
}

float BodyMotion::SinkShare(float t) const {
  if (SinkDelay < 0) return 0;
  return Smooth((t - SinkDelay) / SinkSeconds);
}

float BodyMotion::LungeShare(float t, float windUp, float hit) const {
  if (t < 0) return 0;
  if (t < windUp) return Smooth(t / windUp);
  if (t < windUp + hit) return 1;
  if (LungeRecover <= 0) return 0;
  return 1.0f - Smooth((t - windUp - hit) / LungeRecover);
}

void BodyMotion::AfterUpdate() {
  const Character* c = _character.Get();
  if (!c) return;
  const Transform& root = c->GetTransform();
  const Transform& model = GetTransform();
  const Vec3 feet = root.Position();
  const double now = Time::GameTime();
  const float dt = Time::Delta();
  const Health* health = c->CharacterHealth();

  if (health && health->Dead()) {
    if (_deadAt < 0) _deadAt = now;
    const auto since = static_cast<float>(now - _deadAt);
    Mat4 pose(1);
    if (const float angle = FallAngle(since); angle > 0) {
      const float lift = FallLift * std::sin(glm::radians(angle));
      pose = glm::translate(Mat4(1), math::Up * lift) * Around(feet, model.Right(), -angle);
    }
    if (const float sunk = SinkShare(since); sunk > 0) {
      // Flattened onto the ground it lies on: drawn ground-first by the software renderer, a
      // body lowered through it would still be seen.
      // The last of it goes just under the ground, so that a depth-tested renderer does not
      // flicker between the two.
      Mat4 squash = glm::translate(Mat4(1), Vec3(0, feet.y - 0.03f * sunk, 0));
      squash = glm::scale(squash, Vec3(1, std::max(1.0f - sunk, 1e-3f), 1));
      pose = glm::translate(squash, Vec3(0, -feet.y, 0)) * pose;
      if (engine::BlobShadow* s = _shadow.Get()) s->SetStrength(1.0f - sunk);
    }
    Set(pose);
    return;
  }
  if (_deadAt >= 0) Rest();

  // The walk: measured from where the feet went, whatever moved them.
  float speed = 0;
  if (_hasFeet && dt > 0) {
    const Vec3 step = feet - _lastFeet;
    speed = glm::length(Vec2(step.x, step.z)) / dt;
    if (speed > MaxWalkSpeed) speed = 0;
  }
  _lastFeet = feet;
  _hasFeet = true;
  _bobScale += (Clamp01(speed / BobFullSpeed) - _bobScale) * Clamp01(dt * BobFollow);
  _phase = std::fmod(_phase + speed * dt / StrideLength * glm::pi<float>(), glm::two_pi<float>());
  const float bounce = std::abs(std::sin(_phase));
  Mat4 pose = glm::translate(Mat4(1), math::Up * (BobHeight * _bobScale * bounce));
  pose = pose * Around(feet, model.Forward(), SwayDegrees * _bobScale * std::sin(_phase));

  if (LungeDistance != 0 || LungeLean != 0) {
    if (!_hands) _hands = c->FindAbility<WeaponHandler>();
    const WeaponHandler* hands = _hands.Get();
    const auto* melee = hands ? dynamic_cast<const MeleeWeapon*>(hands->CurrentWeapon()) : nullptr;
    if (melee) {
      const auto since = static_cast<float>(now - melee->LastUseTime());
      if (const float k = LungeShare(since, melee->InitialDelay, melee->ActiveDuration); k > 0)
        pose = glm::translate(Mat4(1), model.Forward() * (LungeDistance * k)) *
               Around(feet, model.Right(), LungeLean * k) * pose;
    }
  }
  Set(pose);
}

} // namespace framework
