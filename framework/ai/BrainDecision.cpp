/*
 * Keeps a decision's label and the brain it answers for; the owner is asked of that brain at each
 * call and not stored here.
 */
#include "framework/ai/BrainDecision.h"

#include "engine/scene/Config.h"
#include "framework/ai/Brain.h"

namespace framework {

void BrainDecision::Configure(const Config& cfg) { cfg.Get("Label", Label); }

Character* BrainDecision::OwnerCharacter() const {
  Brain* b = _brain.Get();
  return b ? b->Owner() : nullptr;
}

void BrainDecision::AttachBrain(Brain* brain) { _brain = brain; }

Brain* BrainDecision::OwnerBrain() const { return _brain.Get(); }

} // namespace framework
