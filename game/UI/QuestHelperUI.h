#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/Base/Namespace.h"
#include "game/Managers/InGameEventsManagerEvent.h"
#include "game/UI/QuestHelperAppearanceText.h"
#include "game/UI/QuestHelperItemUI.h"
#include "game/UI/UIViewWrapper.h"

#include <vector>

namespace game {

class InGameEventsManager;

/// The quest panel of the HUD: one line per quest type that has an unfinished current event, in
/// the order the events became current, each with the type's icon, colour and description. When
/// a line first slides in, a larger text with its description rises and flies off. Refreshed on
/// the events manager's news and every 0.5 s while shown.
class QuestHelperUI : public UIViewWrapper, public EventListener<InGameEventsManagerEvent> {
  SCRAPDAYS_COMPONENT(QuestHelperUI)
public:
  /// The panel's lines, top to bottom; their number caps the quest types shown.
  std::vector<Ref<QuestHelperItemUI>> _helpersUis;
  /// The rising texts that can run at the same time.
  std::vector<Ref<QuestHelperAppearanceText>> _helperAppearanceText;
  /// Start position of a rising text (anchored position).
  Vec2 _helperAppearanceInitialPosition{0};
  /// Position a rising text climbs to.
  Vec2 _helperAppearanceTopPosition{0};

  static constexpr float RefreshSeconds = 0.5f;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEvent(const InGameEventsManagerEvent& e) override;

  /// The inherited show, then every line and rising text is cleared; the next refresh brings the
  /// lines back with their slide-in.
  void ShowView(bool force) override;
  /// Brings the lines in line with the current events.
  void UpdateQuestHelperInfo();

private:
  InGameEventsManager* Manager();
  void StartRisingText(const QuestTypeInformation& info);

  double _timeToCheck = 0;
  Ref<InGameEventsManager> _manager;
};

} // namespace game
