/*
 * Decides whether a collider or shape is in view by its world bounding box, so an object can count
 * as visible when only an empty corner of that box is.
 */
#include "game/Utility/RendererExtensions.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"

namespace game {

bool RendererExtensions::IsVisibleFrom(const Collider* collider, const Camera* camera) {
  if (!collider || !camera) return false;
  Vec3 min, max;
  collider->WorldBounds(min, max);
  return camera->IsVisible(min, max);
}

bool RendererExtensions::IsVisibleFrom(const Shape* renderer, const Camera* camera) {
  if (!renderer || !camera) return false;
  Vec3 min, max;
  renderer->WorldBounds(min, max);
  return camera->IsVisible(min, max);
}

} // namespace game
