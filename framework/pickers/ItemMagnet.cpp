/*
 * Moves its object toward a target gained by contact or by distance to a tagged object. Each
 * Update follows an active target, or else drops a lost one and checks the tagged object.
 * SetTarget and StopFollowing change _target and _speed together, and Follow then raises the speed
 * frame by frame.
 */
#include "framework/pickers/ItemMagnet.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace framework {

REGISTER_COMPONENT(ItemMagnet);

namespace {
// A missing target is looked for again at most this often: the tag search is not free.
constexpr double SearchInterval = 0.5;
} // namespace

void ItemMagnet::Configure(const Config& cfg) {
  cfg.Mask("TargetLayers", TargetLayers);
  cfg.Get("TargetTag", TargetTag);
  cfg.Get("AttractionRadius", AttractionRadius);
  cfg.Get("StartSpeed", StartSpeed);
  cfg.Get("Acceleration", Acceleration);
  cfg.Get("MaxSpeed", MaxSpeed);
  cfg.Get("TargetOffset", TargetOffset);
}

void ItemMagnet::OnEnable() {
  // A pick-up back from its pool starts unattached.
  StopFollowing();
  _nextSearch = 0;
}

void ItemMagnet::OnTriggerEnter(Collider& other) { OnContact(other.Object()); }

void ItemMagnet::OnContact(SceneObject& other) {
  if (!Following() && (TargetLayers & Layers::Bit(other.Layer()))) SetTarget(other);
}

void ItemMagnet::SetTarget(SceneObject& target) {
  _target = &target;
  _speed = std::min(StartSpeed, MaxSpeed);
}

void ItemMagnet::StopFollowing() {
  _target = nullptr;
  _speed = 0;
}

void ItemMagnet::Update() {
  if (SceneObject* t = _target.Get(); t && t->IsActiveInTree()) {
    Follow(*t);
    return;
  }
  // A target that still exists but is inactive gets here. Left in place, it would keep Following
  // true and make OnContact ignore new contacts.
  if (_target) StopFollowing();
  WatchTaggedTarget();
}

void ItemMagnet::WatchTaggedTarget() {
  if (AttractionRadius <= 0 || TargetTag.empty()) return;
  // The found object is kept in _watched, so the search repeats only while that handle is empty;
  // an inactive object is kept and waited for.
  if (!_watched && Time::GameTime() >= _nextSearch) {
    _nextSearch = Time::GameTime() + SearchInterval;
    if (World* w = World::Current()) _watched = w->GetScene().FindByTag(TargetTag);
  }
  SceneObject* w = _watched.Get();
  if (!w || !w->IsActiveInTree()) return;
  if (math::Distance(w->GetTransform().Position(), GetTransform().Position()) <= AttractionRadius) SetTarget(*w);
}

void ItemMagnet::Follow(const SceneObject& target) {
  const Vec3 goal = target.GetTransform().Position() + TargetOffset;
  GetTransform().SetPosition(math::MoveTowards(GetTransform().Position(), goal, _speed * Time::Delta()));
  // Speed rises after the move, so the first step uses the starting speed. With the defaults and a
  // 0.1 second frame it covers 0.5 units, and the next step runs at 7 units per second.
  _speed = std::min(MaxSpeed, _speed + Acceleration * Time::Delta());
}

} // namespace framework
