#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "framework/Namespace.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

/// A pick-up taken as soon as something on its target layers touches its trigger. The framework
/// knows no inventory: what a pick hands over is Take's business (the game overrides it) or the
/// PickedCallback's.
class ContactPicker : public Component {
  SCRAPDAYS_COMPONENT(ContactPicker)
public:
  /// Layers whose colliders take the pick-up on contact.
  LayerMask TargetLayers = Layers::Mask({"Player"});
  /// Units the pick-up holds; its stock is refilled to this when it is created or spawned from a pool.
  int Quantity = 1;
  /// Switch the object off (or return it to its pool) once its stock is gone.
  bool DisableObjectWhenDepleted = true;
  /// Seconds of game time before that happens.
  float DisableDelay = 0;
  /// Called for each successful pick: the pick-up, what took it, and how many units it took.
  std::function<void(ContactPicker&, SceneObject& picker, int quantity)> PickedCallback;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnStart() override;
  void OnMessage(const std::string& name) override;

  void OnTriggerEnter(Collider& other) override;
  /// Something touched the trigger: picks if it is on a target layer.
  virtual void OnContact(SceneObject& other);
  /// Picks for `picker` into its default inventory.
  virtual void Pick(SceneObject& picker);
  /// Picks for `picker` into the named inventory: pickable test, quantity step, take, success,
  /// then the disable-when-depleted step.
  virtual void Pick(SceneObject& picker, const std::string& inventoryName);

  int RemainingQuantity() const { return _remainingQuantity; }
  void SetRemainingQuantity(int quantity) { _remainingQuantity = quantity; }

protected:
  /// Runs once before the first pick.
  virtual void Initialization() {}
  /// Whether `picker` may take this now; the default asks for a stock above 0.
  virtual bool CheckIfPickable(SceneObject& picker);
  /// Sets how many units this pick takes; the default takes the whole stock.
  virtual void DetermineMaxQuantity();
  /// Hands `quantity` units to the picker's inventory and returns how many it took; the
  /// framework has no inventory, so the default takes them all.
  virtual int Take(SceneObject& picker, const std::string& inventoryName, int quantity);
  /// Calls PickedCallback and sends "OnPicked" to the object's components.
  virtual void PickSuccess(SceneObject& picker);
  /// Switches the object off (or back to its pool) if nothing is left.
  virtual void DisableObjectIfNeeded();

  /// Units the current pick takes (set by DetermineMaxQuantity, then by Take).
  int _pickedQuantity = 0;
  int _remainingQuantity = 1;

private:
  void DisableObject();
};

} // namespace framework
