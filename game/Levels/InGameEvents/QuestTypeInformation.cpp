/*
 * Builds one quest type record from a JSON object, checking first that the required keys exist and
 * then that their values convert. The caller's record is written only after every step has
 * succeeded.
 */
#include "game/Levels/InGameEvents/QuestTypeInformation.h"

#include "game/Levels/InGameEvents/QuestTypeField.h"

#include <array>

namespace game {

bool QuestTypeInformation::Read(const nlohmann::json& j, QuestTypeInformation& out, std::string& error) {
  if (!j.is_object()) {
    error = "is not an object";
    return false;
  }
  static constexpr std::array<const char*, 5> Required{"_quesType", "_defaultQuestDescription", "_questLogSprite",
                                                       "_indicatorSprite", "_questSpriteColor"};
  // Checking the keys first gives an error that names the first one missing.
  for (const char* key : Required)
    if (!j.contains(key)) {
      error = std::string("has no '") + key + "'";
      return false;
    }
  QuestTypeInformation info;
  if (!ParseQuestType(j.at("_quesType"), info._quesType, error)) return false;
  // A value of the wrong JSON kind makes get throw; the exception's text becomes the reason.
  try {
    info._defaultQuestDescription = j.at("_defaultQuestDescription").get<std::string>();
    info._questLogSprite = j.at("_questLogSprite").get<std::string>();
    info._indicatorSprite = j.at("_indicatorSprite").get<std::string>();
    info._questSpriteColor = j.at("_questSpriteColor").get<Vec4>();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  out = std::move(info);
  return true;
}

} // namespace game
