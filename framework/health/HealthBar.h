#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <vector>

namespace framework {

/// What a health bar above a character shows: whether it is visible, how full it is and where it
/// stands. Drawing it is the renderer's business; this only keeps the values.
class HealthBar : public Component {
  SCRAPDAYS_COMPONENT(HealthBar)
public:
  /// World offset of the bar's centre from the object's position.
  Vec3 Offset{0, 2.2f, 0};
  /// Width and height of the bar in world units.
  Vec2 Size{1.0f, 0.15f};
  /// When true the bar stays visible; when false it shows for DisplayDuration after each change.
  bool AlwaysVisible = true;
  /// Game seconds the bar stays up after a change when not always visible.
  float DisplayDuration = 1;
  /// Hide the bar when the health reaches 0.
  bool HideBarAtZero = true;
  /// Bar colour when full and when empty (the fill blends between them).
  Vec4 FullColor{0.2f, 0.85f, 0.25f, 1};
  Vec4 EmptyColor{0.9f, 0.15f, 0.1f, 1};

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  ~HealthBar() override;

  /// Bars switched on, in the order they came on (what the bar drawer walks).
  static const std::vector<HealthBar*>& Live();

  /// New values from the Health; `show` starts the display timer (or shows a hidden bar).
  void UpdateBar(float current, float minimum, float maximum, bool show);
  /// Ends the display time now (a bar that is not always visible hides until the next change).
  void HideUntilNextChange() { _timerRunning = false; }
  /// Shows or hides the bar as a whole (the character's UI switch).
  void SetShown(bool shown) { _shown = shown; }

  bool Shown() const { return _shown; }
  /// Shown, not hidden at zero, and (unless always visible) within its display time.
  bool Visible() const;
  /// 0 (empty) to 1 (full).
  float Fill() const { return _fill; }
  Vec4 FillColor() const { return glm::mix(EmptyColor, FullColor, _fill); }
  Vec3 WorldPosition() const;

private:
  float _fill = 1;
  bool _shown = true;
  bool _timerRunning = false;
  double _shownUntil = 0;
  bool _listed = false;
};

} // namespace framework
