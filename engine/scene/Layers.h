#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

using LayerMask = uint32_t;

/// Layer names from assets/layers.json (index = layer, at most 32).
class Layers {
public:
  /// Index of a named layer, or -1.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  static LayerMask Mask(std::initializer_list<const char*> names);
  static LayerMask Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
  static void Reload();
};

} // namespace engine
