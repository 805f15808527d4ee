/*
 * Looks up the current scene's canvas afresh on each call, so no pointer is kept across scene
 * changes; callers must be ready for null from either method.
 */
#include "game/UI/CanvasLookup.h"

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"

UiCanvas* CanvasLookup::MainCanvas() {
  World* world = World::Current();
  return world ? world->GetScene().FindFirst<UiCanvas>(true) : nullptr;
}

SceneObject* CanvasLookup::InstantiateInCanvas(const std::string& templateId) {
  UiCanvas* canvas = MainCanvas();
  if (!canvas) {
    Log::Error("'{0}' cannot be created in the UI: the scene has no UiCanvas.", templateId);
    return nullptr;
  }
  return Templates::Instantiate(templateId, &canvas->Object());
}
