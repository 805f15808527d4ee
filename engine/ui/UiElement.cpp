#include "engine/ui/UiElement.h"

#include "engine/scene/Config.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiElement::Configure(const Config& cfg) { cfg.Get("RaycastTarget", RaycastTarget); }

void UiElement::OnCreate() { _rect = Get<UiRect>(); }

// Checked at start rather than creation, so that code may add the UiRect after the element.
void UiElement::OnStart() {
  if (!Rect())
    Log::Error("'{0}' ({1}) needs a UiRect on the same object; it will not draw.", Object().Path(), TypeName());
}

UiRect* UiElement::Rect() const {
  if (!_rect) _rect = Get<UiRect>();
  return _rect.Get();
}

bool UiElement::GroupsInteractable() const {
  for (const SceneObject* o = &Object(); o; o = o->Parent())
    if (const UiGroup* g = o->Get<UiGroup>(); g && g->Enabled() && !g->Interactable) return false;
  return true;
}

} // namespace engine
