/*
 * Creates a RadiusUI marker from a template and controls its size and visibility. Creation happens
 * once and parents the marker to the character above, or to this object if there is none.
 * UpdateRadius resizes the marker and may stamp a display timer, which Update then checks to show
 * or hide it. With AlwaysVisible set, the timer is bypassed.
 */
#include "game/Weapons/WeaponRadiusUI.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/character/Character.h"
#include "game/Weapons/RadiusUI.h"

#include <string>
#include <vector>

namespace game {

REGISTER_COMPONENT(WeaponRadiusUI);

void WeaponRadiusUI::Configure(const Config& cfg) {
  cfg.OneOf("TimeScale", TimeScale, {{"UnscaledTime", TimeScales::UnscaledTime}, {"Time", TimeScales::Time}}, true);
  cfg.OneOf("WeaponRadiusType", WeaponRadiusType, {{"Prefab", WeaponRadiusTypes::Prefab}}, true);
  cfg.Get("AlwaysVisible", AlwaysVisible);
  cfg.Get("WeaponRadiusPrefab", WeaponRadiusPrefab);
  cfg.Get("WeaponRadiusOffset", WeaponRadiusOffset);
  cfg.Get("DisplayDuration", DisplayDuration);
}

void WeaponRadiusUI::OnCreate() { Initialization(); }

void WeaponRadiusUI::Initialization() {
  // A repeated call keeps the existing marker and only puts its visibility back to the configured
  // default.
  if (_weaponRadius) {
    SetMarkerActive(AlwaysVisible);
    return;
  }
  if (WeaponRadiusPrefab.empty()) {
    Log::Warning("{0} : the HealthBar has no prefab associated to it, nothing will be displayed.", Object().Name());
    return;
  }
  Character* character = GetInParents<Character>();
  SceneObject& owner = character ? character->Object() : Object();
  SceneObject* marker = Templates::Instantiate(WeaponRadiusPrefab, &owner, WeaponRadiusOffset, math::Identity);
  RadiusUI* radius = marker ? marker->GetInChildren<RadiusUI>(true) : nullptr;
  if (!radius) {
    LogError(StaticTypeName, "template '{0}' has no RadiusUI; nothing will be displayed.", WeaponRadiusPrefab);
    // The instance is already in the scene, so it is removed rather than left behind with nothing
    // to control it.
    if (marker) Destroy(marker);
    return;
  }
  marker->SetName("WeaponRadius");
  _marker = marker;
  _weaponRadius = radius;
  if (!AlwaysVisible) SetMarkerActive(false);
  radius->SetSize(Vec3(1));
}

void WeaponRadiusUI::ShowUi(bool show) { SetMarkerActive(show); }

void WeaponRadiusUI::UpdateRadius(float currentSize, bool show) {
  // A new call with `show` restarts the full duration. Without it the timer is left alone, so a
  // marker already showing runs out its time.
  if (!AlwaysVisible && show) {
    _showRadius = true;
    _lastShowTimestamp = Now();
  }
  if (RadiusUI* radius = _weaponRadius.Get()) radius->SetSize(Vec3(currentSize));
}

void WeaponRadiusUI::Update() {
  if (!_weaponRadius || AlwaysVisible) return;
  if (!_showRadius) {
    SetMarkerActive(false);
    return;
  }
  SetMarkerActive(true);
  // Expiry only clears the flag; the marker is hidden on the following Update.
  if (Now() - _lastShowTimestamp > DisplayDuration) _showRadius = false;
}

// The stamp and the check both go through here, so they are measured on the same clock.
double WeaponRadiusUI::Now() const { return TimeScale == TimeScales::Time ? Time::GameTime() : Time::Unscaled(); }

void WeaponRadiusUI::SetMarkerActive(bool active) {
  if (SceneObject* m = _marker.Get(); m && m->ActiveSelf() != active) m->SetActive(active);
}

} // namespace game
