/*
 * Registers itself as a debug source on construction, then on each debug draw gathers the current
 * world's auto-aims afresh and circles the enabled ones at their scan radius.
 */
#include "app/WeaponReachDebugSource.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/World.h"
#include "framework/weapons/AutoAim.h"

namespace app {

namespace {
const Vec4 IdleColor{1.0f, 1.0f, 1.0f, 0.7f};
const Vec4 AimingColor{1.0f, 0.3f, 0.25f, 0.9f};
} // namespace

WeaponReachDebugSource::WeaponReachDebugSource() { DebugDraw::AddSource(this); }

void WeaponReachDebugSource::DrawDebug() {
  World* world = World::Current();
  if (!world) return;
  // The member list is emptied and refilled, which reuses its storage between draws.
  _aims.clear();
  for (auto& root : world->GetScene().Roots()) root->GetAllInChildren<AutoAim>(_aims, false);
  for (const AutoAim* aim : _aims) {
    if (!aim->IsActiveAndEnabled()) continue;
    const Vec3 feet = aim->Origin() + Vec3(0, 0.05f, 0);
    DebugDraw::AddCircle(feet, aim->ScanRadius, aim->HasTarget() ? AimingColor : IdleColor, 48);
  }
}

} // namespace app
