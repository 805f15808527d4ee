#pragma once
#include "engine/core/Math.h"
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/QuestType.h"

#include <nlohmann/json.hpp>
#include <string>

namespace game {

/// Icon, colour and text of one quest type, as the quest panel and the indicators show it:
///   { "_quesType": "RandomEvent", "_defaultQuestDescription": "Open the safes",
///     "_questLogSprite": "QuestSafe", "_indicatorSprite": "QuestSafe", "_questSpriteColor": "#f2c94c" }
class QuestTypeInformation {
public:
  /// The type this record describes.
  QuestType _quesType = QuestType::NeedRefill;
  /// Text of the panel line and of the rising text.
  std::string _defaultQuestDescription;
  /// Sprite name (assets/sprites) of the panel line's icon.
  std::string _questLogSprite;
  /// Sprite name of the map indicator.
  std::string _indicatorSprite;
  /// Tint of both the line icon and the indicator sprite. Default opaque black.
  Vec4 _questSpriteColor{0, 0, 0, 1};

  QuestType QuesType() const { return _quesType; }
  const std::string& DefaultQuestDescription() const { return _defaultQuestDescription; }
  const std::string& QuestLogSprite() const { return _questLogSprite; }
  const std::string& IndicatorSprite() const { return _indicatorSprite; }
  const Vec4& QuestSpriteColor() const { return _questSpriteColor; }

  /// Reads one record; every field is required. False with the reason in `error`.
  static bool Read(const nlohmann::json& j, QuestTypeInformation& out, std::string& error);
};

} // namespace game
