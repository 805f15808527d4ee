/*
 * Loads the list of quest type records and finds them by type. A bad entry is skipped with a note,
 * so one mistake does not cost the whole asset.
 */
#include "game/Levels/InGameEvents/QuestTypeInformations.h"

namespace game {

const QuestTypeInformation* QuestTypeInformations::GetQuestInfoByType(QuestType questType) const {
  // With two records of one type the earlier wins. The pointer leads into _infos and is valid only
  // while that list is unchanged.
  for (const auto& info : _infos)
    if (info.QuesType() == questType) return &info;
  return nullptr;
}

bool QuestTypeInformations::FromAsset(const nlohmann::json& j, const std::string&, QuestTypeInformations& out,
                                      std::string& error) {
  if (!j.is_object() || !j.contains("_infos") || !j["_infos"].is_array()) {
    error = "needs an '_infos' list";
    return false;
  }
  const auto& list = j["_infos"];
  for (size_t i = 0; i < list.size(); ++i) {
    QuestTypeInformation info;
    std::string why;
    if (QuestTypeInformation::Read(list[i], info, why)) {
      out._infos.push_back(std::move(info));
      continue;
    }
    if (!out._problems.empty()) out._problems += "; ";
    // The index counts from 0 in the file's list, as in "entry 1 has no '_indicatorSprite' and is
    // left out".
    out._problems += "entry " + std::to_string(i) + " " + why + " and is left out";
  }
  return true;
}

} // namespace game
