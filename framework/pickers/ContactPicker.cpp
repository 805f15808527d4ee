/*
 * Turns a trigger contact into a pick and keeps the stock that picks draw from. A contact passes
 * the layer test and reaches Pick, which sets a quantity, offers it to Take and lowers the stock
 * by what Take reports. The callback and the message go out after that, followed by the step that
 * switches off a depleted object. A spawn-complete message refills the stock.
 */
#include "framework/pickers/ContactPicker.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/pool/Poolable.h"

namespace framework {

REGISTER_COMPONENT(ContactPicker);

namespace {
const std::string PickedMessage = "OnPicked";
const std::string SpawnCompleteMessage = "OnSpawnComplete";
} // namespace

void ContactPicker::Configure(const Config& cfg) {
  cfg.Mask("TargetLayers", TargetLayers);
  cfg.Get("Quantity", Quantity);
  cfg.Get("DisableObjectWhenDepleted", DisableObjectWhenDepleted);
  cfg.Get("DisableDelay", DisableDelay);
}

void ContactPicker::OnCreate() { _remainingQuantity = Quantity; }

void ContactPicker::OnStart() { Initialization(); }

void ContactPicker::OnMessage(const std::string& name) {
  // A pick-up back from its pool is a fresh one.
  if (name == SpawnCompleteMessage) _remainingQuantity = Quantity;
}

void ContactPicker::OnTriggerEnter(Collider& other) { OnContact(other.Object()); }

void ContactPicker::OnContact(SceneObject& other) {
  if (!IsActiveAndEnabled() || !(TargetLayers & Layers::Bit(other.Layer()))) return;
  Pick(other);
}

void ContactPicker::Pick(SceneObject& picker) { Pick(picker, std::string()); }

void ContactPicker::Pick(SceneObject& picker, const std::string& inventoryName) {
  if (!CheckIfPickable(picker)) return;
  DetermineMaxQuantity();
  // Take may accept less than it is offered: with 5 in stock and 3 accepted, 2 remain and the
  // object stays on. A result of 0 or less ends the pick with the stock unchanged and nobody
  // notified.
  _pickedQuantity = Take(picker, inventoryName, _pickedQuantity);
  if (_pickedQuantity <= 0) return;
  _remainingQuantity -= _pickedQuantity;
  // The stock is already reduced here, so a callback reads what is left, and a refill it makes
  // keeps the object on.
  PickSuccess(picker);
  DisableObjectIfNeeded();
}

bool ContactPicker::CheckIfPickable(SceneObject&) { return _remainingQuantity > 0; }

void ContactPicker::DetermineMaxQuantity() { _pickedQuantity = _remainingQuantity; }

int ContactPicker::Take(SceneObject&, const std::string&, int quantity) { return quantity; }

void ContactPicker::PickSuccess(SceneObject& picker) {
  if (PickedCallback) PickedCallback(*this, picker, _pickedQuantity);
  Object().SendNamedMessage(PickedMessage);
}

void ContactPicker::DisableObjectIfNeeded() {
  if (!DisableObjectWhenDepleted || _remainingQuantity > 0) return;
  if (DisableDelay > 0)
    CallLater([this] { DisableObject(); }, DisableDelay);
  else
    DisableObject();
}

void ContactPicker::DisableObject() {
  if (Poolable* p = Get<Poolable>())
    p->ReturnToPool();
  else
    Object().SetActive(false);
}

} // namespace framework
