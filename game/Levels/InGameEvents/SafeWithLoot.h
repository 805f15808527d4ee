#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Base/Namespace.h"
#include "game/Items/Loot/LootTableResultLoot.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

/// A safe the player opens by walking into it: the door swings open over 1 s, then a roll of the
/// safes' shared loot table is thrown out in front of it and 100 bottle caps fan out and fly to
/// the counter. It stays open until its event resets it.
class SafeWithLoot : public Component {
  SCRAPDAYS_COMPONENT(SafeWithLoot)
public:
  /// Layers whose colliders block a landing point of the safe's loot.
  LayerMask _avoidObstaclesLayerMask = 0;
  /// Where loot and caps start; its forward direction is the direction they are thrown in.
  Ref<SceneObject> _lootStartingPos;
  /// The door, turned to open.
  Ref<SceneObject> _doorTransform;
  /// Icon shown while the safe can be opened.
  Ref<SceneObject> _interactionIcon;
  /// Event marker shown while the safe can be opened.
  Ref<SceneObject> _eventIcon;

  /// Game seconds of the door's swing.
  static constexpr float DoorSeconds = 1;
  /// The open door's local rotation, Euler degrees.
  static inline const Vec3 OpenDoorEuler{0, -125, 0};
  /// Landing attempts per thrown result, angle range (degrees) and distances of the throw.
  static constexpr int LandingAttempts = 15;
  static constexpr float ThrowAngleRange = 50;
  static constexpr float ThrowMinDistance = 7;
  static constexpr float ThrowMaxDistance = 10;

  void Configure(const Config& cfg) override;
  void OnTriggerEnter(Collider& other) override;

  /// Opens the safe; nothing when it is open already.
  void OpenSafe();
  /// Closes the safe again (icons back, door shut); an opening still swinging brings nothing.
  void OnEventReset();
  bool Openned() const { return _openned; }
  /// Times this safe was opened since it was created.
  int TimesOpened() const { return _timesOpened; }

private:
  void OnDoorOpened();
  void SpawnLootResults(const LootTableResultLoot& lootTableResultLoot);
  Vec3 FindLandingPoint(const Vec3& start, const Vec3& forward) const;
  void SpawnCaps(int caps);
  void SetIcons(bool shown);

  bool _openned = false;
  int _timesOpened = 0;
  /// Played when the door starts to swing (configured as `_doorSound`).
  std::string _doorSound = "safe_door";
  Tween _doorTween;
  std::optional<std::vector<LootTableResultLoot>> _results;
};

} // namespace game
