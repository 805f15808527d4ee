#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <cstdint>
#include <string>

namespace game {

class RadiusUI;

/// Which clock the display timer of a WeaponRadiusUI counts on.
enum class TimeScales : int32_t { UnscaledTime = 0, Time = 1 };
/// How the marker is made; templates are the only way.
enum class WeaponRadiusTypes : int32_t { Prefab = 0 };

/// Puts the weapon-reach marker (a RadiusUI made from a template) on the ground under the
/// character and sizes it to the held weapon's reach. Unless always visible, the marker shows for
/// a while after each resize and then hides.
class WeaponRadiusUI : public Component {
  SCRAPDAYS_COMPONENT(WeaponRadiusUI)
public:
  /// Clock of the display timer. JSON "UnscaledTime" (default) or "Time".
  TimeScales TimeScale = TimeScales::UnscaledTime;
  /// The marker comes from a template. JSON "Prefab".
  WeaponRadiusTypes WeaponRadiusType = WeaponRadiusTypes::Prefab;
  /// When true the display timer never hides the marker.
  bool AlwaysVisible = true;
  /// Template id of the marker (one with a RadiusUI, "ui/RadiusRing").
  std::string WeaponRadiusPrefab;
  /// Local offset of the marker from the character.
  Vec3 WeaponRadiusOffset{0, 1, 0};
  /// Seconds the marker stays up after a resize when not always visible.
  float DisplayDuration = 1;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void Update() override;

  /// Creates the marker (once) under the character.
  virtual void Initialization();
  /// Shows or hides the marker object (the character's UI switch).
  void ShowUi(bool show);
  /// Sizes the marker to `currentSize` on all three axes; `show` starts the display timer.
  virtual void UpdateRadius(float currentSize, bool show);

  RadiusUI* Marker() const { return _weaponRadius.Get(); }

private:
  double Now() const;
  void SetMarkerActive(bool active);

  Ref<RadiusUI> _weaponRadius;
  /// The template's root object (the RadiusUI may sit on a child of it).
  Ref<SceneObject> _marker;
  bool _showRadius = false;
  double _lastShowTimestamp = 0;
};

} // namespace game
