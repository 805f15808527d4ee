/*
 * Takes a number as the mask itself or combines the bits of the named layers; a missing key or a
 * value of another type leaves `out` as it was.
 */
#include "framework/loot/LayerMaskField.h"

#include "engine/scene/Config.h"

namespace framework {

void ReadLayerMask(const Config& cfg, const char* key, LayerMask& out) {
  if (!cfg.Has(key)) return;
  const nlohmann::json& v = cfg.Json()[key];
  if (v.is_number_unsigned() || v.is_number_integer()) {
    out = v.get<LayerMask>();
    return;
  }
  if (!v.is_array()) {
    cfg.Error(key, "must be a mask or a list of layer names");
    return;
  }
  // Starts from nothing, so a list replaces the previous mask instead of adding to it.
  LayerMask mask = 0;
  for (const nlohmann::json& name : v) {
    const int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
    if (layer < 0)
      cfg.Error(key, "unknown layer " + name.dump());
    else
      mask |= Layers::Bit(layer);
  }
  out = mask;
}

} // namespace framework
