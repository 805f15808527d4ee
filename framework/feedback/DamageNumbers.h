#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Math.h"
#include "framework/Namespace.h"
#include "framework/events/CharacterEvents.h"

#include <array>

namespace framework {

/// Numbers that rise and fade above whatever was hit: one per hit, the damage the hit dealt
/// (what the weapon rolled for its level, as Health received it), crits marked. They come from
/// a fixed pool; when every slot is in use the oldest number gives way. Drawing them is the
/// renderer's business; this keeps the values and listens to health changes while it lives.
class DamageNumbers : public EventListener<HealthChangeEvent> {
public:
  static constexpr int Capacity = 64;

  struct Number {
    Vec3 origin{0};
    int value = 0;
    bool crit = false;
    bool live = false;
    double start = 0;
  };

  /// Game seconds a number stays up.
  float Lifetime = 0.9f;
  /// World units a number rises over its life.
  float Rise = 1.4f;
  /// World height above the hit object's position where numbers start.
  float Height = 2.3f;

  DamageNumbers();
  ~DamageNumbers() override;
  DamageNumbers(const DamageNumbers&) = delete;
  DamageNumbers& operator=(const DamageNumbers&) = delete;

  /// A hit on anything but the player adds a number; heals and the player's own hits do not.
  void OnEvent(const HealthChangeEvent& e) override;
  void Spawn(const Vec3& origin, float damage, bool crit);

  const std::array<Number, Capacity>& Numbers() const { return _numbers; }
  /// Still within its life at the current game time.
  bool Alive(const Number& n) const;
  /// Where a number stands now, and its opacity (1 at first, fading over the last half).
  Vec3 PositionOf(const Number& n) const;
  float AlphaOf(const Number& n) const;

private:
  std::array<Number, Capacity> _numbers{};
  int _next = 0;
};

} // namespace framework
