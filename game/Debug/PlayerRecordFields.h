#pragma once
#include "game/Base/Namespace.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayerData;

/// The player record's fields by name, for the state hash and the "set" debug step. Only these
/// names are ever looked up; a name from a script is compared against them and nothing else.
/// The rating prompt's last-shown date is left out: it is wall-clock time.
class PlayerRecordFields {
public:
  /// The scalar fields a debug step may set (ints and bools).
  static const std::vector<std::string_view>& SettableNames();
  static bool IsSettable(std::string_view name);
  /// True when `value` has the field's type (an integer for int fields, a boolean for bools).
  static bool Accepts(std::string_view name, const nlohmann::json& value);
  /// Sets a settable field; false (nothing changed) for another name or a value of the wrong type.
  static bool Set(PlayerData& record, std::string_view name, const nlohmann::json& value);
  /// Every field but the date, lists included.
  static nlohmann::json Read(const PlayerData& record);
};

} // namespace game
