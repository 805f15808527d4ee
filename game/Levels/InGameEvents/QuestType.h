#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The kind of quest an event stands for; the quest panel and the indicators take their icon,
/// colour and text from it. Stages 6 to 8 exist for configuration only.
enum class QuestType : int32_t {
  NeedRefill = 0,
  RandomEvent = 1,
  TutorialStage1 = 2,
  TutorialStage2 = 3,
  TutorialStage3 = 4,
  TutorialStage4 = 5,
  TutorialStage5 = 6,
  TutorialStage6 = 7,
  TutorialStage7 = 8,
  TutorialStage8 = 9,
};

/// "NeedRefill", "RandomEvent", "TutorialStage1" ...
const char* QuestTypeName(QuestType type);
/// The type a name (as QuestTypeName writes it) or a number 0..9 stands for; none otherwise.
std::optional<QuestType> QuestTypeFromName(std::string_view name);
std::optional<QuestType> QuestTypeFromNumber(int value);

} // namespace game
