/*
 * Play records the target's local scale and the start time, Update drives the scale along half a
 * sine wave from them, and Stop writes the recorded scale back. All three share _running, which
 * keeps Update and Stop from touching the scale while no pulse is on.
 */
#include "framework/feedback/ScalePulseEffect.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace framework {

REGISTER_COMPONENT(ScalePulseEffect);

void ScalePulseEffect::Configure(const Config& cfg) {
  cfg.GetRef("Target", Target);
  cfg.Get("PeakScale", PeakScale);
  cfg.Get("Duration", Duration);
}

SceneObject* ScalePulseEffect::TargetObject() const { return Target ? Target.Get() : _owner.Get(); }

void ScalePulseEffect::Play(const Vec3&, float) {
  SceneObject* t = TargetObject();
  if (!t) return;
  // A pulse restarted mid-way keeps the scale from before the first one, so pulses never stack up.
  if (!_running) _baseScale = t->GetTransform().LocalScale();
  _running = true;
  _startTime = Time::GameTime();
}

void ScalePulseEffect::Stop() {
  if (!_running) return;
  _running = false;
  if (SceneObject* t = TargetObject()) t->GetTransform().SetLocalScale(_baseScale);
}

void ScalePulseEffect::Update() {
  if (!_running) return;
  float t = Duration > 0 ? static_cast<float>((Time::GameTime() - _startTime) / Duration) : 1.0f;
  if (t >= 1) {
    Stop();
    return;
  }
  // With PeakScale 1.2 the factor is 1 at t = 0 and 1 + 0.2 * sin(pi / 2) = 1.2 at t = 0.5.
  float factor = 1 + (PeakScale - 1) * std::sin(t * glm::pi<float>());
  if (SceneObject* o = TargetObject()) o->GetTransform().SetLocalScale(_baseScale * factor);
}

} // namespace framework
