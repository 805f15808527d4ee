#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <vector>

namespace framework {

class Effect;

/// A feedback: plays every Effect on its object and children (sounds, flashes, pulses) at once.
/// Health, weapons and the game play them at hits, deaths, equips and pick-ups.
class EffectPlayer : public Component {
  SCRAPDAYS_COMPONENT(EffectPlayer)
public:
  /// While false Play does nothing.
  bool Active = true;
  /// Multiplies the intensity of every play (the volume of sounds).
  float Intensity = 1;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  /// Tells the effects which object the feedback is about; the player's own object until then.
  void Initialization(SceneObject* owner);
  void Play(const Vec3& position, float intensity = 1);
  void Stop();

  int PlayCount() const { return _plays; }
  Vec3 LastPosition() const { return _lastPosition; }
  SceneObject* Owner() const { return _owner.Get(); }

private:
  std::vector<Ref<Effect>> _effects;
  Ref<SceneObject> _owner;
  int _plays = 0;
  Vec3 _lastPosition{0};
};

} // namespace framework
