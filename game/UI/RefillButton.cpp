/*
 * Turns a click into the "Refill" event, raised by name, so this button needs no reference to
 * whatever responds to it.
 */
#include "game/UI/RefillButton.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "game/Base/GameEvent.h"

namespace game {

REGISTER_COMPONENT(RefillButton);

void RefillButton::OnCreate() {
  if (UiButton* button = Get<UiButton>()) button->AddListener([this] { OnButtonClick(); });
}

void RefillButton::OnButtonClick() { GameEvent::Trigger("Refill"); }

} // namespace game
