#include "game/Items/ItemPickerSurvival.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

REGISTER_COMPONENT(ItemPickerSurvival);

void ItemPickerSurvival::Configure(const Config& cfg) {
  ContactPicker::Configure(cfg);
  cfg.Get("ItemID", ItemID);
}

void ItemPickerSurvival::OnTriggerEnter(Collider& other) {
  if (IsActiveAndEnabled() && other.Object().CompareTag("Player")) Pick(other.Object(), ItemID);
}

void ItemPickerSurvival::Pick(SceneObject& picker) { Pick(picker, ItemID); }

void ItemPickerSurvival::Pick(SceneObject& picker, const std::string&) {
  // The quantity step takes nothing, so the stock only runs out when it was configured at 0.
  _remainingQuantity -= _pickedQuantity;
  PickSuccess(picker);
  DisableObjectIfNeeded();
}

} // namespace game
