/*
 * Holds the fill and display time of a bar and keeps a shared list of the bars that are enabled.
 * UpdateBar stores the fill and can restart the timer; Visible works out the answer from these
 * when asked, so no per-frame update is needed.
 */
#include "framework/health/HealthBar.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace framework {

REGISTER_COMPONENT(HealthBar);

namespace {
std::vector<HealthBar*>& List() {
  static std::vector<HealthBar*> list;
  return list;
}
} // namespace

// This is the list itself, not a copy: a bar switched on or off during a walk changes it and can
// invalidate the iterators.
const std::vector<HealthBar*>& HealthBar::Live() { return List(); }

void HealthBar::OnEnable() {
  if (_listed) return;
  List().push_back(this);
  _listed = true;
}

void HealthBar::OnDisable() {
  if (!_listed) return;
  // The list keeps its memory: pooled enemies come and go every few seconds.
  std::erase(List(), this);
  _listed = false;
}

// The list holds raw pointers, so a bar still listed must leave it before its memory goes.
HealthBar::~HealthBar() { OnDisable(); }

void HealthBar::Configure(const Config& cfg) {
  cfg.Get("Offset", Offset);
  cfg.Get("Size", Size);
  cfg.Get("AlwaysVisible", AlwaysVisible);
  cfg.Get("DisplayDuration", DisplayDuration);
  cfg.Get("HideBarAtZero", HideBarAtZero);
  cfg.Get("FullColor", FullColor);
  cfg.Get("EmptyColor", EmptyColor);
}

void HealthBar::UpdateBar(float current, float minimum, float maximum, bool show) {
  // An empty or reversed range gives 0 instead of a division by zero.
  _fill = maximum > minimum ? std::clamp((current - minimum) / (maximum - minimum), 0.0f, 1.0f) : 0.0f;
  if (show) {
    _timerRunning = true;
    _shownUntil = Time::GameTime() + DisplayDuration;
  }
}

bool HealthBar::Visible() const {
  if (!_shown || !IsActiveAndEnabled()) return false;
  if (HideBarAtZero && _fill <= 0) return false;
  return AlwaysVisible || (_timerRunning && Time::GameTime() <= _shownUntil);
}

Vec3 HealthBar::WorldPosition() const { return GetTransform().Position() + Offset; }

} // namespace framework
