#pragma once
#include "app/Namespace.h"
#include "engine/core/EventBus.h"
#include "framework/events/CharacterEvents.h"

namespace app {

/// What a hit does to bodies and the view besides taking health: a walking enemy hit is pushed a
/// short way away from whoever hit it (through its controller, so never into a wall), and the camera
/// shakes a little when the player is hit and when a strong enemy dies.
class HitReactions : public EventListener<HealthChangeEvent>, public EventListener<CharacterDeathEvent> {
public:
  /// Enemies with at least this much maximum health shake the view when they fall.
  static constexpr float StrongEnemyHealth = 100;
  /// How far a hit pushes an enemy, and over how long.
  static constexpr float KnockDistance = 0.35f;
  static constexpr float KnockSeconds = 0.1f;

  HitReactions();
  ~HitReactions() override;
  HitReactions(const HitReactions&) = delete;
  HitReactions& operator=(const HitReactions&) = delete;

  void OnEvent(const HealthChangeEvent& e) override;
  void OnEvent(const CharacterDeathEvent& e) override;
};

} // namespace app
