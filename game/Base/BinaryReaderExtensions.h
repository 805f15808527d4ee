#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>
#include <istream>
#include <vector>

namespace game {

/// Whole-stream reads.
class BinaryReaderExtensions {
public:
  static constexpr size_t BlockSize = 4096;
  /// Reads the stream to its end in blocks of BlockSize bytes; returns every byte read.
  static std::vector<uint8_t> ReadAllBytes(std::istream& reader);
};

} // namespace game
