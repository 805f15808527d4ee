#pragma once
#include "engine/core/Math.h"
#include "framework/weapons/ProjectilePool.h"
#include "framework/weapons/Weapon.h"

#include <string>

namespace framework {

/// A weapon that fires projectiles from a pool: each use spawns ProjectilesPerShot shots in front
/// of the weapon, fanned out over the Spread angles.
class ProjectileWeapon : public Weapon {
  SCRAPDAYS_COMPONENT(ProjectileWeapon)
public:
  /// Template id of the projectile ("samples/Bullet").
  std::string ProjectileTemplate;
  /// Where shots appear, in the weapon's local space.
  Vec3 ProjectileSpawnOffset{0, 0, 0.5f};
  /// Shots per use.
  int ProjectilesPerShot = 1;
  /// Total fan of a volley in degrees about each axis (y turns left and right).
  Vec3 Spread{0};
  /// Random angles within the spread instead of an even fan.
  bool RandomSpread = false;
  /// Shots made ready when the weapon starts.
  int PoolSize = 10;
  /// Make more shots when every ready one is in flight.
  bool CanGrow = true;

  void Configure(const Config& cfg) override;
  void OnStart() override;
  void OnDestroy() override;

  /// Fires one volley.
  void WeaponUse() override;
  /// Spawns shot `index` of `count` at `position`; returns its object (switched on) or null.
  virtual SceneObject* SpawnProjectile(const Vec3& position, int index, int count, bool activate = true);
  /// The turn of shot `index` of `count` away from the weapon's direction.
  Quat SpreadRotation(int index, int count);
  /// World position where shots appear.
  Vec3 SpawnPosition() const;
  ProjectilePool& Pool() { return _pool; }

private:
  bool _poolReady = false;
  float _shotLifeTime = 0;
  ProjectilePool _pool;
};

} // namespace framework
