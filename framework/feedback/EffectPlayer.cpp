/*
 * Fans a play, a stop or an owner out to a list of effects gathered once, when the component is
 * created. OnCreate fills that list before it hands the owner on, so effects added to the object
 * afterwards are not played.
 */
#include "framework/feedback/EffectPlayer.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/feedback/Effect.h"

namespace framework {

REGISTER_COMPONENT(EffectPlayer);

void EffectPlayer::Configure(const Config& cfg) {
  cfg.Get("Active", Active);
  cfg.Get("Intensity", Intensity);
}

void EffectPlayer::OnCreate() {
  for (Effect* e : Object().GetAllInChildren<Effect>(true)) _effects.emplace_back(e);
  // The owner may have been given before this ran (creation order within a template is free).
  Initialization(_owner.Get());
}

void EffectPlayer::Initialization(SceneObject* owner) {
  _owner = owner ? owner : &Object();
  for (auto& r : _effects)
    if (Effect* e = r.Get()) e->Initialization(_owner.Get());
}

// An inactive player leaves the play count and last position as they were. With Intensity 0.5, a
// play at 2 reaches the effects as 1.
void EffectPlayer::Play(const Vec3& position, float intensity) {
  if (!Active) return;
  ++_plays;
  _lastPosition = position;
  for (auto& r : _effects)
    if (Effect* e = r.Get()) e->Play(position, intensity * Intensity);
}

void EffectPlayer::Stop() {
  for (auto& r : _effects)
    if (Effect* e = r.Get()) e->Stop();
}

} // namespace framework
