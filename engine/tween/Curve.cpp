/*
 * Stores keys sorted by time and evaluates a smooth cubic between neighbouring keys, holding the
 * end values outside their range. Evaluate's binary search relies on that order, which both the
 * constructor and AddKey maintain. The JSON readers validate every key before they replace the
 * output curve.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
bool SortedByTime(const CurveKey& a, const CurveKey& b) { return a.time < b.time; }

bool ReadKey(const nlohmann::json& k, CurveKey& out, std::string& error) {
  if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
    error = "a key must be [time, value] or [time, value, inTangent, outTangent]";
    return false;
  }
  // A two-number key keeps zero for both tangents, so the curve is flat there.
  float f[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < k.size(); ++i) {
    if (!k[i].is_number() || !std::isfinite(k[i].get<double>())) {
      error = "key values must be finite numbers";
      return false;
    }
    f[i] = k[i].get<float>();
  }
  out = {f[0], f[1], f[2], f[3]};
  return true;
}
} // namespace

Curve::Curve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(), SortedByTime);
}

Curve Curve::Linear01() { return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

void Curve::AddKey(const CurveKey& key) {
  // A new key goes after those of equal time, matching the stable sort. Between other keys, such a
  // pair makes a jump, and the later key's value applies at that exact time.
  auto at = std::upper_bound(_keys.begin(), _keys.end(), key, SortedByTime);
  _keys.insert(at, key);
}

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  auto hi = std::upper_bound(_keys.begin(), _keys.end(), CurveKey{time, 0, 0, 0}, SortedByTime);
  const CurveKey& b = *hi;
  const CurveKey& a = *(hi - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite weights for the two values and two tangents. Tangents are slopes per unit of time,
  // hence the factor span. Linear01 at 0.25 gives 0.140625 + 0.15625 - 0.046875 = 0.25.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

bool Curve::FromJson(const nlohmann::json& j, Curve& out, std::string& error) {
  if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
    error = "expected {\"keys\": [[time, value, inTangent, outTangent], ...]}";
    return false;
  }
  std::vector<CurveKey> keys;
  keys.reserve(j["keys"].size());
  for (const auto& k : j["keys"]) {
    CurveKey key;
    if (!ReadKey(k, key, error)) return false;
    keys.push_back(key);
  }
  if (keys.empty()) {
    error = "a curve needs at least one key";
    return false;
  }
  out = Curve(std::move(keys));
  return true;
}

bool Curve::FromAsset(const nlohmann::json& j, const std::string&, Curve& out, std::string& error) {
  return FromJson(j, out, error);
}

// The JSON library's conversion hook returns nothing, so a failure is reported by throwing; c is
// then left unchanged.
void from_json(const nlohmann::json& j, Curve& c) {
  std::string error;
  if (!Curve::FromJson(j, c, error)) throw std::invalid_argument(error);
}

} // namespace engine
