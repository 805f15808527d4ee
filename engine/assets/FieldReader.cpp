/*
 * Holds the reads that accept more than one form or demand a value; both write the target only on
 * success.
 */
#include "engine/assets/FieldReader.h"

namespace engine {

bool FieldReader::Mask(const char* key, LayerMask& out) const {
  const nlohmann::json* v = Member(key);
  if (!v) return false;
  if (v->is_number_integer() || v->is_number_unsigned()) {
    if (!Fits<LayerMask>(*v)) {
      Error(key, "must be a mask or a list of layer names");
      return false;
    }
    out = v->get<LayerMask>();
    return true;
  }
  if (!v->is_array()) {
    Error(key, "must be a mask or a list of layer names");
    return false;
  }
  // Collected apart from the target. An empty list, or one with only unknown names, still succeeds
  // and stores 0.
  LayerMask mask = 0;
  for (const nlohmann::json& name : *v) {
    const int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
    if (layer < 0)
      Error(key, "unknown layer " + (name.is_string() ? "'" + name.get<std::string>() + "'" : name.dump()));
    else
      mask |= Layers::Bit(layer);
  }
  out = mask;
  return true;
}

bool FieldReader::Required(const char* key, std::string& out) const {
  std::string v;
  // Uses Read rather than Get, so a problem is reported once, with the text chosen here, and an
  // absent member counts as one.
  const FieldRead r = Read(_j, key, v);
  if (r == FieldRead::Bad) {
    Error(key, "must be a text");
    return false;
  }
  if (r == FieldRead::Absent || v.empty()) {
    Error(key, "is missing");
    return false;
  }
  out = std::move(v);
  return true;
}

} // namespace engine
