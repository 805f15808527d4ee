/*
 * Turns a JSON name or integer into a quest type; ReadQuestType passes a failure on as a
 * configuration error for its key.
 */
#include "game/Levels/InGameEvents/QuestTypeField.h"

namespace game {

bool ParseQuestType(const nlohmann::json& j, QuestType& out, std::string& error) {
  std::optional<QuestType> t;
  if (j.is_string())
    t = QuestTypeFromName(j.get<std::string>());
  else if (j.is_number_integer())
    t = QuestTypeFromNumber(j.get<int>());
  // Other JSON kinds also end here, including 1.0, which is not an integer to the parser.
  if (!t) {
    error = "unknown quest type " + j.dump();
    return false;
  }
  out = *t;
  return true;
}

void ReadQuestType(const Config& cfg, const char* key, QuestType& out) {
  // An absent key is no error: the field keeps its default.
  if (!cfg.Has(key)) return;
  std::string error;
  if (!ParseQuestType(cfg.Json().at(key), out, error)) cfg.Error(key, error);
}

} // namespace game
