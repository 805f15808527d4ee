#pragma once
#include "engine/scene/Config.h"
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/QuestType.h"

#include <nlohmann/json.hpp>
#include <string>

namespace game {

/// Reads a quest type written as its name ("RandomEvent") or its number; false with `error` set
/// when it is neither.
bool ParseQuestType(const nlohmann::json& j, QuestType& out, std::string& error);
/// A configured quest-type field; a bad value is a configuration error and leaves `out` alone.
void ReadQuestType(const Config& cfg, const char* key, QuestType& out);

} // namespace game
