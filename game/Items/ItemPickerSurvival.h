#pragma once
#include "framework/pickers/ContactPicker.h"
#include "game/Base/Namespace.h"

#include <string>

namespace game {

/// A contact pick-up that hands nothing to the player's inventory: touching it only runs the
/// picker's success step (effects, "OnPicked") and its switch-off when depleted.
class ItemPickerSurvival : public ContactPicker {
  SCRAPDAYS_COMPONENT(ItemPickerSurvival)
public:
  /// The inventory name the pick is made for.
  std::string ItemID;

  void Configure(const Config& cfg) override;
  void OnTriggerEnter(Collider& other) override;
  void Pick(SceneObject& picker) override;
  void Pick(SceneObject& picker, const std::string& inventoryName) override;

protected:
  void Initialization() override {}
  bool CheckIfPickable(SceneObject&) override { return true; }
  void DetermineMaxQuantity() override {}
};

} // namespace game
