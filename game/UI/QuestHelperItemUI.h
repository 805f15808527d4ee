#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRowLayout.h"
#include "game/Base/Namespace.h"

#include <string>

namespace game {

/// One line of the quest panel: an icon and a description that slide in from the left and out
/// again.
class QuestHelperItemUI : public Component {
  SCRAPDAYS_COMPONENT(QuestHelperItemUI)
public:
  /// The sliding part of the line.
  Ref<UiRect> _parentTransform;
  /// Horizontal layout of the line.
  Ref<UiRowLayout> _group;
  /// The description.
  Ref<UiLabel> _helperText;
  /// The icon.
  Ref<UiImage> _icon;

  /// Where a line slides in from and out to (anchored position).
  static inline const Vec2 HiddenPosition{-400, 0};
  static constexpr float SlideInSeconds = 0.75f;
  static constexpr float SlideOutSeconds = 0.5f;
  static constexpr float PaddingResetSeconds = 0.5f;

  void Configure(const Config& cfg) override;

  /// Shows the line with this icon, text and tint and slides it in; nothing if already shown.
  void ShowHelper(const std::string& icon, const std::string& text, const Vec4& iconColor);
  /// Slides the line out (`force`: switches it off at once, even when not shown).
  void HideHelper(bool force);
  void ResetGroupPadding();
  bool Shown() const { return _shown; }

private:
  bool _shown = false;
};

} // namespace game
