/*
 * Turns a configuration value into a layer mask, taking an integer as it is or joining one bit per
 * layer name.
 */
#include "framework/weapons/LayerMaskField.h"

#include "engine/scene/Config.h"

namespace framework {

bool GetLayerMask(const Config& cfg, const char* key, LayerMask& out) {
  if (!cfg.Has(key)) return false;
  const nlohmann::json& j = cfg.Json()[key];
  if (j.is_number_unsigned() || j.is_number_integer()) {
    out = j.get<LayerMask>();
    return true;
  }
  if (!j.is_array()) {
    cfg.Error(key, "must be a list of layer names or a number");
    return false;
  }
  // Collected apart from out, which is written only on success; an empty list succeeds with 0.
  LayerMask m = 0;
  for (auto& n : j) {
    int layer = n.is_string() ? Layers::NameToLayer(n.get<std::string>()) : -1;
    if (layer < 0)
      cfg.Error(key, "unknown layer " + n.dump());
    else
      m |= Layers::Bit(layer);
  }
  out = m;
  return true;
}

} // namespace framework
