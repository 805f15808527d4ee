#include "app/WeaponReachDebugSource.h"

#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/World.h"
#include "framework/weapons/AutoAim.h"

namespace app {

namespace {
const Vec4 IdleColor{1.0f, 1.0f, 1.0f, 0.7f};
const Vec4 AimingColor{1.0f, 0.3f, 0.25f, 0.9f};
// Walking the whole scene for its auto-aims costs a crowd's frame more than drawing them; weapons
// that come or go are seen within this many real seconds.
constexpr double LookAgainSeconds = 0.25;
} // namespace

WeaponReachDebugSource::WeaponReachDebugSource() { DebugDraw::AddSource(this); }

void WeaponReachDebugSource::DrawDebug() {
  World* world = World::Current();
  if (!world) return;
  const double now = Time::Unscaled();
  if (_foundAt < 0 || now - _foundAt >= LookAgainSeconds || now < _foundAt) {
    _found.clear();
    for (auto& root : world->GetScene().Roots()) root->GetAllInChildren<AutoAim>(_found, false);
    _aims.assign(_found.begin(), _found.end());
    _foundAt = now;
  }
  for (const Ref<AutoAim>& ref : _aims) {
    const AutoAim* aim = ref.Get();
    if (!aim || !aim->IsActiveAndEnabled()) continue;
    const Vec3 feet = aim->Origin() + Vec3(0, 0.05f, 0);
    DebugDraw::AddCircle(feet, aim->ScanRadius, aim->HasTarget() ? AimingColor : IdleColor, 48);
  }
}

} // namespace app
