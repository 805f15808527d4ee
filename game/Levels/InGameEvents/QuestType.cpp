/*
 * Maps quest types to names and back through one table indexed by the enum value, so the order of
 * Names must follow the enumerators.
 */
#include "game/Levels/InGameEvents/QuestType.h"

#include <array>

namespace game {

namespace {
constexpr std::array<const char*, 10> Names{"NeedRefill",     "RandomEvent",    "TutorialStage1", "TutorialStage2",
                                            "TutorialStage3", "TutorialStage4", "TutorialStage5", "TutorialStage6",
                                            "TutorialStage7", "TutorialStage8"};
} // namespace

const char* QuestTypeName(QuestType type) {
  const auto i = static_cast<size_t>(type);
  // A negative value becomes a huge size_t, so one comparison catches both ends.
  return i < Names.size() ? Names[i] : "Unknown";
}

std::optional<QuestType> QuestTypeFromNumber(int value) {
  // Checked before the cast: 9 gives TutorialStage8, while 10 and -1 give none.
  if (value < 0 || value >= static_cast<int>(Names.size())) return std::nullopt;
  return static_cast<QuestType>(value);
}

std::optional<QuestType> QuestTypeFromName(std::string_view name) {
  for (size_t i = 0; i < Names.size(); ++i)
    if (name == Names[i]) return static_cast<QuestType>(i);
  return std::nullopt;
}

} // namespace game
