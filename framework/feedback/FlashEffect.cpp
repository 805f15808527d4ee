/*
 * Hands a tint of the target to the current sink, or colours the shapes directly when no sink is
 * set; the position and intensity of the play have no influence on it.
 */
#include "framework/feedback/FlashEffect.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/feedback/EffectSink.h"

namespace framework {

REGISTER_COMPONENT(FlashEffect);

void FlashEffect::Configure(const Config& cfg) {
  cfg.GetRef("Target", Target);
  cfg.Get("Color", Color);
  cfg.Get("Duration", Duration);
}

void FlashEffect::Play(const Vec3&, float) {
  SceneObject* target = Target ? Target.Get() : _owner.Get();
  if (!target) return;
  if (EffectSink* s = EffectSink::Current())
    s->Flash(*target, Color, Duration);
  else
    EffectSink::FlashShapes(*target, Color, Duration);
}

} // namespace framework
