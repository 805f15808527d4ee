#pragma once
#include "app/Namespace.h"
#include "engine/render/UiDrawHook.h"

namespace app {

/// Draws the visible health bars of characters over the world and under the HUD: a dark frame,
/// the fill in the bar's colour, each at its world position and as wide as its world size at
/// that distance. It registers with the renderer's UI hooks for its lifetime.
class HealthBarDrawer : public UiDrawHook {
public:
  HealthBarDrawer();
  ~HealthBarDrawer() override;
  HealthBarDrawer(const HealthBarDrawer&) = delete;
  HealthBarDrawer& operator=(const HealthBarDrawer&) = delete;

  void DrawUi(UiSink& sink, int width, int height) override;
};

} // namespace app
