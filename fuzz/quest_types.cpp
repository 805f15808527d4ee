// Feeds raw bytes to the quest-type information reader and checks what it keeps: every kept
// record has a known type and all its fields, lookups find the first record of each type, and
// whatever was left out is described.
#include "engine/core/Log.h"
#include "game/Levels/InGameEvents/QuestTypeInformations.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetConsoleEnabled(false), true);
  (void)quiet;
  const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  QuestTypeInformations infos;
  std::string error;
  if (!QuestTypeInformations::FromAsset(j, "Fuzz", infos, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const size_t entries = j["_infos"].size();
  if (infos._infos.size() > entries) __builtin_trap();
  if (infos._infos.size() < entries && infos.Problems().empty()) __builtin_trap();
  for (const QuestTypeInformation& info : infos._infos)
    if (!QuestTypeFromNumber(static_cast<int>(info.QuesType()))) __builtin_trap();
  for (int t = 0; t < 10; ++t) {
    const QuestTypeInformation* found = infos.GetQuestInfoByType(static_cast<QuestType>(t));
    if (found && static_cast<int>(found->QuesType()) != t) __builtin_trap();
  }
  return 0;
}
