#pragma once
#include "app/Namespace.h"
#include "engine/render/UiDrawHook.h"
#include "framework/feedback/DamageNumbers.h"

namespace app {

/// Draws the damage numbers of the run over the world and under the HUD: white for a hit, larger
/// and amber for a crit, each rising and fading above what it hit. The text of each distinct
/// number is rendered once and reused.
class DamageNumberDrawer : public UiDrawHook {
public:
  DamageNumberDrawer();
  ~DamageNumberDrawer() override;
  DamageNumberDrawer(const DamageNumberDrawer&) = delete;
  DamageNumberDrawer& operator=(const DamageNumberDrawer&) = delete;

  void DrawUi(UiSink& sink, int width, int height) override;
  const DamageNumbers& Numbers() const { return _numbers; }

private:
  DamageNumbers _numbers;
};

} // namespace app
