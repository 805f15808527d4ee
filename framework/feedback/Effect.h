#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

namespace framework {

/// One piece of a feedback (a sound, a flash, a scale pulse...). An EffectPlayer plays every
/// Effect on its object and children, in order. Derive from it for new kinds of feedback.
class Effect : public Component {
public:
  /// Set by the player: the object the feedback is about (targets default to it).
  virtual void Initialization(SceneObject* owner) { _owner = owner; }
  virtual void Play(const Vec3& position, float intensity) = 0;
  virtual void Stop() {}
  SceneObject* EffectOwner() const { return _owner.Get(); }

protected:
  Ref<SceneObject> _owner;
};

} // namespace framework
