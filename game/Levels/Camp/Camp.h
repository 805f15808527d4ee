#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <string>

namespace game {

class ChildTrigger;

/// A camp: tells the gameplay manager when the player walks into and out of its area, and keeps
/// the refill-offer camera's target halfway between the campfire and the player.
class Camp : public Component {
  SCRAPDAYS_COMPONENT(Camp)
public:
  /// Id stored as the player record's LastCampId on entry.
  int CampId = 0;
  /// Display name; nothing reads it.
  std::string CampName;
  /// Event point handed to the gameplay manager on entry (the refill quest points at it).
  Ref<SceneObject> _eventPoint;
  /// Where the player rests in this camp.
  Ref<SceneObject> _playerRestingPoint;
  /// Trigger volume over the camp area; without it the camp reports nothing.
  Ref<ChildTrigger> _campAreaTrigger;
  /// The campfire.
  Ref<SceneObject> _campfireTransform;
  /// What the refill-offer camera looks at; moved while the player is in the camp.
  Ref<SceneObject> _refillOfferCameraTarget;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;

  void CampAreaEntered(Collider& other);
  /// Every physics step the player is inside: the camera target goes halfway to the player.
  void CampAreaStay(Collider& other);
  void CampAreaExit(Collider& other);
  /// World position of the resting point; the camp's own position without one.
  Vec3 GetRestingPoint() const;

private:
  int _enteredId = 0;
  int _stayId = 0;
  int _exitId = 0;
  Ref<ChildTrigger> _subscribed;
};

} // namespace game
