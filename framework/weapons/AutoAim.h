#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "framework/Namespace.h"

namespace engine {
class Collider;
} // namespace engine

namespace framework {

class Health;
class Weapon;

/// Finds what the weapon on the same object shoots at: every ScanInterval it looks within
/// ScanRadius of the weapon's character for the nearest living target with a clear line of fire
/// (a ray that meets no obstacle), and keeps a target while it stays valid. Every collider in
/// reach is looked at, however dense the crowd, so the choice never depends on the order the
/// collision world lists them in. While it has one it
/// turns the weapon toward it on the ground plane.
class AutoAim : public Component {
  SCRAPDAYS_COMPONENT(AutoAim)
public:
  /// Reach of the scan around the character, in units.
  float ScanRadius = 6;
  /// Game seconds between scans.
  float ScanInterval = 0.1f;
  /// Layers targets are on. JSON: a list of layer names.
  LayerMask TargetLayers = Layers::Bit(Layers::NameToLayer("Enemies"));
  /// Layers that block the line of fire. JSON: a list of layer names.
  LayerMask ObstacleLayers = Layers::Bit(Layers::NameToLayer("Obstacles"));
  /// Targets behind an obstacle are not taken.
  bool RequireLineOfFire = true;
  /// Height above both feet at which the line of fire is tested.
  Vec3 LineOfFireOffset{0, 1, 0};
  /// Turn the weapon to face the target.
  bool AimWeapon = true;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnDisable() override;
  void Update() override;

  /// The target's object (the one holding its Health), or null.
  SceneObject* Target() const;
  Health* TargetHealth() const { return _target.Get(); }
  bool HasTarget() const { return Target() != nullptr; }
  /// Unit direction on the ground plane from the character to the target; zero without one.
  Vec3 AimDirection() const;
  /// Looks for a target now (the periodic scan calls this).
  void ScanNow();
  /// Centre of the scan: the weapon's character, or this object without one.
  Vec3 Origin() const;
  /// Whether `h` can be the target now: alive, on, in reach, not the shooter, in the line of fire.
  bool IsValidTarget(const Health& h) const;

private:
  bool LineOfFireClear(const Vec3& targetPosition) const;
  SceneObject* Shooter() const;
  void Aim();

  Ref<Health> _target;
  Ref<Weapon> _weapon;
  double _nextScan = 0;
  bool _aiming = false;
};

} // namespace framework
