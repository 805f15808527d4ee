#pragma once
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/QuestTypeInformation.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

/// The quest types' icons, colours and texts, kept as a data asset (assets/Quests/<name>.json):
///   { "_infos": [ { "_quesType": "NeedRefill", ... }, ... ] }
/// Entries with missing fields or unknown types are left out; what was wrong with them is kept in
/// Problems() so that the owner can report it once, naming the file.
class QuestTypeInformations {
public:
  std::vector<QuestTypeInformation> _infos;

  /// The first record of that type, or null.
  const QuestTypeInformation* GetQuestInfoByType(QuestType questType) const;
  /// Empty when every entry was read.
  const std::string& Problems() const { return _problems; }

  static bool FromAsset(const nlohmann::json& j, const std::string& name, QuestTypeInformations& out,
                        std::string& error);

private:
  std::string _problems;
};

} // namespace game
