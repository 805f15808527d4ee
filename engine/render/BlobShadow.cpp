/*
 * Keeps a flat shadow object on the ground under a followed object, or under its parent when none
 * is set. Enabling restores full strength, fits the footprint if asked and places the shadow.
 * After that, each update gathers everything the placement depends on into a snapshot and rewrites
 * the transform only when it differs from the last one stored. Fading and direct placement skip
 * that comparison but store the snapshot too, so the next update finds nothing left to do.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/Lighting.h"
#include "engine/render/Shape.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(BlobShadow);

void BlobShadow::Configure(const Config& cfg) {
  cfg.GetRef("Follow", Follow);
  cfg.Get("FollowPoint", FollowPoint);
  cfg.Get("GroundHeight", GroundHeight);
  // ScaleAt divides by FadeHeight, so zero must not get through; the negated test also catches
  // NaN.
  if (cfg.Get("FadeHeight", FadeHeight) && !(FadeHeight > 0)) {
    cfg.Error("FadeHeight", "must be above 0; using 3");
    FadeHeight = 3;
  }
  if (cfg.Get("MinScale", MinScale) && !(MinScale >= 0 && MinScale <= 1)) {
    cfg.Error("MinScale", "must be within 0..1; using 0.5");
    MinScale = 0.5f;
  }
  cfg.Get("FitMargin", FitMargin);
  cfg.Get("SunLean", SunLean);
}

// A pooled body comes back with its full shadow, whatever faded it before.
void BlobShadow::OnEnable() {
  _strength = 1;
  // Fit comes first because it sets the _lean that Place reads.
  if (FitMargin >= 0) Fit();
  Place();
}

// Sizes the footprint from the caster's world-scaled shape and keeps the disc's own thickness. A 2
// x 3 x 4 caster with FitMargin 0.1 gives 2.2 by 4.2, and SunLean 0.5 gives a lean of 1.5.
void BlobShadow::Fit() {
  const SceneObject* followed = Follow.Get();
  if (!followed) followed = Object().Parent();
  const Shape* caster = followed ? followed->Get<Shape>() : nullptr;
  Shape* own = Get<Shape>();
  if (!caster || !own || own == caster) return;
  const Vec3 size = caster->size * followed->GetTransform().LossyScale();
  own->SetShape(own->kind, Vec3(size.x + 2 * FitMargin, own->size.y, size.z + 2 * FitMargin), own->inner);
  _lean = SunLean * size.y;
}

void BlobShadow::AfterUpdate() {
  const SceneObject* followed = Follow.Get();
  if (!followed) followed = Object().Parent();
  if (!followed) return;
  Placed placed = PlacedNow(*followed);
  if (_hasPlaced && placed == _placed) return;
  PlaceWith(*followed, placed);
}

BlobShadow::Placed BlobShadow::PlacedNow(const SceneObject& followed) const {
  const Transform& own = GetTransform();
  const Transform* parent = own.Parent();
  const uint64_t followedVersion = followed.GetTransform().WorldVersion();
  // A shadow is mostly a child of what it follows: its world version is then its own change
  // count on top of that one, without a second walk up the chain.
  const uint64_t ownVersion =
      parent == &followed.GetTransform() ? own.LocalVersion() + followedVersion : own.WorldVersion();
  // Values go in by position, so their order must match the fields of Placed.
  return Placed{&followed,   parent,       followedVersion, ownVersion, FollowPoint, Lighting::SunDirection(),
                GroundHeight, FadeHeight,  MinScale,        FitMargin,  _strength,   _lean};
}

void BlobShadow::SetStrength(float strength) {
  _strength = std::clamp(strength, 0.0f, 1.0f);
  Place();
}

// With FadeHeight 3 and MinScale 0.5, height 1.5 gives 0.75; below the ground it stays 1.
float BlobShadow::ScaleAt(float height) const {
  const float t = std::clamp(height / FadeHeight, 0.0f, 1.0f);
  return 1.0f + (MinScale - 1.0f) * t;
}

void BlobShadow::Place() {
  const SceneObject* followed = Follow.Get();
  if (!followed) followed = Object().Parent();
  if (!followed) return;
  Placed placed = PlacedNow(*followed);
  PlaceWith(*followed, placed);
}

void BlobShadow::PlaceWith(const SceneObject& followed, Placed& placed) {
  const Transform& f = followed.GetTransform();
  const Vec3 above = f.Position();
  Transform& t = GetTransform();
  if (FitMargin < 0) {
    const Vec3 under = FollowPoint == Vec3(0) ? above : f.TransformPoint(FollowPoint);
    t.SetPositionAndRotation(Vec3(under.x, GroundHeight, under.z), math::Identity);
    t.SetLocalScale(Vec3(ScaleAt(above.y - GroundHeight) * _strength));
    Remember(placed);
    return;
  }
  // A footprint turns with what casts it, about the vertical only.
  Vec3 forward = f.Forward();
  forward.y = 0;
  // A forward that points straight up or down has no horizontal part to normalize, so the yaw
  // falls back to identity.
  const Quat yaw = glm::dot(forward, forward) > 1e-8f ? math::LookRotation(glm::normalize(forward)) : math::Identity;
  Vec3 away = Lighting::SunDirection();
  away.y = 0;
  // The flattened sun direction keeps its shortened length: (0.6, -0.8, 0) with a lean of 1.5
  // shifts the shadow 0.9 along x.
  t.SetPositionAndRotation(Vec3(above.x, GroundHeight, above.z) + away * _lean, yaw);
  t.SetLocalScale(Vec3(_strength));
  Remember(placed);
}

void BlobShadow::Remember(Placed& placed) {
  // Placing moved this shadow (and so changed its version): what counts is its version now.
  placed.ownVersion = GetTransform().WorldVersion();
  _placed = placed;
  _hasPlaced = true;
}

} // namespace engine
