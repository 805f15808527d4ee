#include "engine/render/BlobShadow.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(BlobShadow);

void BlobShadow::Configure(const Config& cfg) {
  cfg.GetRef("Follow", Follow);
  cfg.Get("GroundHeight", GroundHeight);
  if (cfg.Get("FadeHeight", FadeHeight) && !(FadeHeight > 0)) {
    cfg.Error("FadeHeight", "must be above 0; using 3");
    FadeHeight = 3;
  }
  if (cfg.Get("MinScale", MinScale) && !(MinScale >= 0 && MinScale <= 1)) {
    cfg.Error("MinScale", "must be within 0..1; using 0.5");
    MinScale = 0.5f;
  }
}

// A pooled body comes back with its full shadow, whatever faded it before.
void BlobShadow::OnEnable() {
  _strength = 1;
  Place();
}

void BlobShadow::AfterUpdate() { Place(); }

void BlobShadow::SetStrength(float strength) {
  _strength = std::clamp(strength, 0.0f, 1.0f);
  Place();
}

float BlobShadow::ScaleAt(float height) const {
  const float t = std::clamp(height / FadeHeight, 0.0f, 1.0f);
  return 1.0f + (MinScale - 1.0f) * t;
}

void BlobShadow::Place() {
  const SceneObject* followed = Follow.Get();
  if (!followed) followed = Object().Parent();
  if (!followed) return;
  const Vec3 above = followed->GetTransform().Position();
  Transform& t = GetTransform();
  t.SetPositionAndRotation(Vec3(above.x, GroundHeight, above.z), math::Identity);
  t.SetLocalScale(Vec3(ScaleAt(above.y - GroundHeight) * _strength));
}

} // namespace engine
