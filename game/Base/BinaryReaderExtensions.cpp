/*
 * Collects a stream block by block, using gcount to keep a short last block: 5000 bytes arrive as
 * 4096 plus 904.
 */
#include "game/Base/BinaryReaderExtensions.h"

namespace game {

std::vector<uint8_t> BinaryReaderExtensions::ReadAllBytes(std::istream& reader) {
  std::vector<uint8_t> out;
  char block[BlockSize];
  while (reader) {
    reader.read(block, BlockSize);
    const auto n = reader.gcount();
    if (n <= 0) break;
    out.insert(out.end(), block, block + n);
  }
  return out;
}

} // namespace game
