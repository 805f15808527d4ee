/*
 * Reads an action's label and holds its brain as a Ref resolved at each call, so the owning
 * character is null while no brain is attached.
 */
#include "framework/ai/BrainAction.h"

#include "engine/scene/Config.h"
#include "framework/ai/Brain.h"

namespace framework {

void BrainAction::Configure(const Config& cfg) { cfg.Get("Label", Label); }

Character* BrainAction::OwnerCharacter() const {
  Brain* b = _brain.Get();
  return b ? b->Owner() : nullptr;
}

void BrainAction::AttachBrain(Brain* brain) { _brain = brain; }

Brain* BrainAction::OwnerBrain() const { return _brain.Get(); }

} // namespace framework
