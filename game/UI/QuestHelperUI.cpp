/*
 * Sums up the running quest events as one panel line per quest type. UpdateQuestHelperInfo groups
 * the manager's events by type, pairs group and line by index, and shows a line while its type has
 * an unfinished event. It runs on every manager event and, while the view is shown, at intervals
 * of RefreshSeconds. A line that slides in also starts a rising text, if one is free.
 */
#include "game/UI/QuestHelperUI.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "game/Managers/InGameEventsManager.h"

#include <array>

namespace game {

REGISTER_COMPONENT(QuestHelperUI);

namespace {
struct Group {
  QuestType type = QuestType::NeedRefill;
  bool unfinished = false;
};
} // namespace

void QuestHelperUI::Configure(const Config& cfg) {
  cfg.GetRefs("_helpersUis", _helpersUis);
  cfg.GetRefs("_helperAppearanceText", _helperAppearanceText);
  cfg.Get("_helperAppearanceInitialPosition", _helperAppearanceInitialPosition);
  cfg.Get("_helperAppearanceTopPosition", _helperAppearanceTopPosition);
  if (!cfg.Has("_helpersUis")) cfg.Error("_helpersUis", "is not set; the panel shows no lines");
}

void QuestHelperUI::OnEnable() { EventBus<InGameEventsManagerEvent>::Add(this); }

void QuestHelperUI::OnDisable() { EventBus<InGameEventsManagerEvent>::Remove(this); }

void QuestHelperUI::OnEvent(const InGameEventsManagerEvent&) { UpdateQuestHelperInfo(); }

void QuestHelperUI::Update() {
  if (!_shown || Time::GameTime() < _timeToCheck) return;
  UpdateQuestHelperInfo();
  _timeToCheck = Time::GameTime() + RefreshSeconds;
}

void QuestHelperUI::ShowView(bool force) {
  UIViewWrapper::ShowView(force);
  // Lines and texts start from the hidden state on each show, so the next refresh slides the lines
  // in afresh. The forced hide skips the slide-out.
  for (auto& line : _helpersUis)
    if (QuestHelperItemUI* l = line.Get()) l->HideHelper(true);
  for (auto& text : _helperAppearanceText)
    if (QuestHelperAppearanceText* t = text.Get()) t->Hide();
}

InGameEventsManager* QuestHelperUI::Manager() {
  // Looked up, not created: a HUD without quests simply shows no lines.
  if (!_manager)
    if (World* w = World::Current()) _manager = w->GetScene().FindFirst<InGameEventsManager>();
  return _manager.Get();
}

void QuestHelperUI::UpdateQuestHelperInfo() {
  InGameEventsManager* manager = Manager();
  // A fixed array on the stack holds the groups; only the first `count` entries are in use.
  std::array<Group, 10> groups{};
  size_t count = 0;
  if (manager)
    for (const auto& [id, info] : manager->CurrentEvents()) {
      if (!info.Event) continue;
      const QuestType type = info.Event->QuestType();
      // Searches the groups found so far, which keeps them in the order their types first turn up:
      // events of types NeedRefill, another, NeedRefill give two groups, with NeedRefill first.
      size_t g = 0;
      while (g < count && groups[g].type != type) ++g;
      if (g == count) {
        // An eleventh type gets no group, but the loop goes on, because later events may still
        // belong to one of the ten.
        if (count == groups.size()) continue;
        groups[count++].type = type;
      }
      // One open event is enough: a type with one completed and one open event counts as
      // unfinished, whatever their order.
      groups[g].unfinished = groups[g].unfinished || !info.Event->IsCompleted();
    }
  for (size_t i = 0; i < _helpersUis.size(); ++i) {
    QuestHelperItemUI* line = _helpersUis[i].Get();
    if (!line) continue;
    // Without a manager `count` is 0, so the test fails before the pointer is used. A finished
    // group still holds its index, and its line slides out while the others stay in place.
    const QuestTypeInformation* info =
        i < count && groups[i].unfinished ? manager->GetEventInfoByQuestType(groups[i].type) : nullptr;
    if (!info) {
      line->HideHelper(false);
      continue;
    }
    // A line already in is left as it is, so the rising text starts once per slide-in and not with
    // each refresh.
    if (line->Shown()) continue;
    line->ShowHelper(info->QuestLogSprite(), info->DefaultQuestDescription(), info->QuestSpriteColor());
    StartRisingText(*info);
  }
}

// Takes the first text that is not running. When all are busy the quest line appears without a
// rising text; nothing is queued.
void QuestHelperUI::StartRisingText(const QuestTypeInformation& info) {
  for (auto& text : _helperAppearanceText) {
    QuestHelperAppearanceText* t = text.Get();
    if (!t || t->InProgress) continue;
    t->Show(info, _helperAppearanceInitialPosition, _helperAppearanceTopPosition);
    return;
  }
}

} // namespace game
