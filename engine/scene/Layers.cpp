/*
 * Maps layer names to indexes and bit masks through one list, filled from the asset file on first
 * use and shared by the lookups.
 */
#include "engine/scene/Layers.h"

#include "engine/assets/Assets.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    const std::shared_ptr<const nlohmann::json> j = Assets::LoadJson("layers");
    // Entries that are not strings take no index: ["A", 5, "B"] puts B at 1. The cap of 32 matches
    // the bits of LayerMask.
    if (j && j->contains("layers") && (*j)["layers"].is_array())
      for (auto& n : (*j)["layers"])
        if (n.is_string() && names.size() < 32) names.push_back(n.get<std::string>());
    if (names.empty()) names = {"Default"};
  }
  return names;
}
} // namespace

int Layers::NameToLayer(const std::string& name) {
  auto& n = Names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Layers::LayerToName(int layer) {
  auto& n = Names();
  return layer >= 0 && layer < static_cast<int>(n.size()) ? n[layer] : std::string();
}

LayerMask Layers::Mask(std::initializer_list<const char*> names) {
  LayerMask m = 0;
  // An unknown name gives -1, for which Bit returns 0, so it adds nothing to the mask.
  for (auto* n : names) m |= Bit(NameToLayer(n));
  return m;
}

void Layers::Reload() {
  Names().clear();
  Names();
}

} // namespace engine
