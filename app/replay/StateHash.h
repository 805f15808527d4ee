#pragma once
#include "app/Namespace.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

/// A 64-bit FNV-1a hash of a JSON value's compact text (keys sorted), written as 16 hex digits.
/// Two runs with the same values give the same hash on every build and platform.
class StateHash {
public:
  static uint64_t Of(const nlohmann::json& values);
  static std::string Hex(uint64_t hash);
};

} // namespace app
