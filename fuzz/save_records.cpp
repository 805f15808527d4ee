// Feeds raw bytes to the save-record readers. Whatever a reader accepts must write back and
// read again to the same record.
#include "engine/core/Log.h"
#include "game/Players/SerializedPlayerData.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {
void PlayerRecord(const nlohmann::json& j) {
  SerializedPlayerData record;
  std::string error;
  if (!SerializedPlayerData::FromJson(j, record, error)) {
    if (error.empty()) __builtin_trap(); // a refusal always says why
    return;
  }
  SerializedPlayerData again;
  if (!SerializedPlayerData::FromJson(record.ToJson(), again, error) || !(again == record)) __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetConsoleEnabled(false), true);
  (void)quiet;
  const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  PlayerRecord(j);
  return 0;
}
