#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/QuestTypeInformation.h"

namespace game {

/// The large text that rises on the screen when a quest line first slides in: it climbs and
/// grows for 1 s, nearly holds still for 1 s, then flies off to the left.
class QuestHelperAppearanceText : public Component {
  SCRAPDAYS_COMPONENT(QuestHelperAppearanceText)
public:
  /// The label; its configured MinFontSize and MaxFontSize are where the growth starts and ends.
  Ref<UiLabel> Text;
  /// The moving part.
  Ref<UiRect> Parent;
  /// The text is running.
  bool InProgress = false;

  static constexpr float StepSeconds = 1;
  /// Where the text flies off to along x.
  static constexpr float OffScreenX = -4000;

  void Configure(const Config& cfg) override;

  void Show(const QuestTypeInformation& questTypeInformation, const Vec2& initialPos, const Vec2& topPos);
  /// Stops the text and takes it off the screen.
  void Hide();

private:
  void Hold(Vec2 topPos);
  void FlyOff(Vec2 topPos);
};

} // namespace game
