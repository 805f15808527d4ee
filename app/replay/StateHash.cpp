/*
 * Folds the compact dump of a JSON value into 64 bits, byte by byte, and prints them zero-padded.
 */
#include "app/replay/StateHash.h"

#include <fmt/format.h>

namespace app {

uint64_t StateHash::Of(const nlohmann::json& values) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : values.dump()) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string StateHash::Hex(uint64_t hash) { return fmt::format("{:016x}", hash); }

} // namespace app
