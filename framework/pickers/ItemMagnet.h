#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "framework/Namespace.h"

#include <string>

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

/// Pulls its pick-up toward a target: something on TargetLayers touching its trigger, or the
/// object tagged TargetTag coming within AttractionRadius. The pull starts at StartSpeed and
/// gains Acceleration every second up to MaxSpeed; it never overshoots the target.
class ItemMagnet : public Component {
  SCRAPDAYS_COMPONENT(ItemMagnet)
public:
  /// Layers whose colliders start the pull by touching this object's trigger.
  LayerMask TargetLayers = Layers::Mask({"Player"});
  /// Tag of the object watched by distance; empty: triggers only.
  std::string TargetTag = "Player";
  /// Distance at which the tagged object takes hold, units; 0 or less: triggers only.
  float AttractionRadius = 3;
  /// Speed when the pull starts, units per second.
  float StartSpeed = 5;
  /// Speed gained per second of pull, units per second squared.
  float Acceleration = 20;
  /// Top speed, units per second.
  float MaxSpeed = 30;
  /// Added to the target's position: the point the pick-up is pulled to.
  Vec3 TargetOffset{0};

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void Update() override;

  void OnTriggerEnter(Collider& other) override;
  /// Something touched the trigger: starts the pull if it is on a target layer.
  virtual void OnContact(SceneObject& other);
  /// Starts following `target` (the game's magnet also stops the pick-up's hop here).
  virtual void SetTarget(SceneObject& target);
  void StopFollowing();
  SceneObject* Target() const { return _target.Get(); }
  bool Following() const { return static_cast<bool>(_target); }
  float Speed() const { return _speed; }

private:
  void WatchTaggedTarget();
  void Follow(const SceneObject& target);

  Ref<SceneObject> _target;
  Ref<SceneObject> _watched;
  double _nextSearch = 0;
  float _speed = 0;
};

} // namespace framework
