#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

/// Typed reads of one member of a JSON object, for records that come from outside (save files).
/// A missing member or a null reads as Absent and leaves `out` alone; a member of another type,
/// or a number outside the target's range, reads as Bad and leaves `out` alone too.
class JsonRead {
public:
  enum class Result { Absent, Ok, Bad };

  static Result Int32(const nlohmann::json& obj, const char* key, int32_t& out);
  static Result Bool(const nlohmann::json& obj, const char* key, bool& out);
  static Result String(const nlohmann::json& obj, const char* key, std::string& out);
  /// An integer that fits in 32 signed bits.
  static bool IsInt32(const nlohmann::json& value);
  /// The member, or null when it is missing or null.
  static const nlohmann::json* Member(const nlohmann::json& obj, const char* key);
};

} // namespace game
