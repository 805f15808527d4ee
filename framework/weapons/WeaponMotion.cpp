#include "framework/weapons/WeaponMotion.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/weapons/MeleeWeapon.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace framework {

REGISTER_COMPONENT(WeaponMotion);

namespace {
float Smooth(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3.0f - 2.0f * u);
}
} // namespace

void WeaponMotion::Configure(const Config& cfg) {
  cfg.Get("SwingArc", SwingArc);
  cfg.InRange("SwingBack", SwingBack, 0.0f, 1.0f);
  cfg.AtLeast("SwingReturn", SwingReturn, 0.0f);
  cfg.Get("RecoilDistance", RecoilDistance);
  cfg.AtLeast("RecoilSeconds", RecoilSeconds, 0.0f);
}

void WeaponMotion::OnEnable() {
  ShapePose::OnEnable();
  _weapon = Get<Weapon>();
}

float WeaponMotion::SwingAngle(float t, float windUp, float active) const {
  const float back = SwingArc * SwingBack;
  const float front = back - SwingArc;
  // The area hits what it touches the moment it switches on, so the sweep passes the front then:
  // drawn back over the first half of the wind-up, swept over the second half and the first half
  // of the active time, held at the far end for the rest of it.
  const float drawBack = windUp * 0.5f;
  const float sweep = windUp * 0.5f + active * 0.5f;
  const float hold = windUp + active;
  if (t < 0) return 0;
  if (t < drawBack) return back * Smooth(t / drawBack);
  if (t < drawBack + sweep) return back + (front - back) * Smooth((t - drawBack) / sweep);
  if (t < hold) return front;
  t -= hold;
  if (t < SwingReturn) return front * (1.0f - Smooth(t / SwingReturn));
  return 0;
}

float WeaponMotion::RecoilShare(float t) const {
  if (t < 0 || t >= RecoilSeconds) return 0;
  const float u = 1.0f - t / RecoilSeconds;
  return u * u;
}

void WeaponMotion::AfterUpdate() {
  const Weapon* weapon = _weapon.Get();
  if (!weapon) return;
  const auto since = static_cast<float>(Time::GameTime() - weapon->LastUseTime());
  const Transform& t = GetTransform();
  if (const auto* melee = dynamic_cast<const MeleeWeapon*>(weapon)) {
    Set(Around(t.Position(), t.Up(), SwingAngle(since, melee->InitialDelay, melee->ActiveDuration)));
    return;
  }
  const float kick = RecoilShare(since);
  Set(kick > 0 ? glm::translate(Mat4(1), -t.Forward() * (RecoilDistance * kick)) : Mat4(1));
}

} // namespace framework
