#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

/// One key of a curve: at `time` the curve passes through `value`; the tangents are slopes
/// (value per unit of time) arriving at and leaving the key.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// A keyframed curve: cubic Hermite segments between keys, held flat before the first key and
/// after the last. Used as a tween's ease (evaluated over t in [0, 1]) and as configured data.
/// JSON: {"keys": [[time, value, inTangent, outTangent], ...]} (tangents may be left out: 0).
class Curve {
public:
  Curve() = default;
  /// Keys in any order; they are sorted by time.
  explicit Curve(std::vector<CurveKey> keys);
  /// The straight line from (0, 0) to (1, 1).
  static Curve Linear01();

  /// Value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;
  bool Empty() const { return _keys.empty(); }
  const std::vector<CurveKey>& Keys() const { return _keys; }
  void AddKey(const CurveKey& key);

  /// Parses the JSON form. On bad data returns false with a reason and leaves `out` as it was.
  static bool FromJson(const nlohmann::json& j, Curve& out, std::string& error);
  /// For Assets::Load<Curve>("...").
  static bool FromAsset(const nlohmann::json& j, const std::string& name, Curve& out, std::string& error);

private:
  std::vector<CurveKey> _keys;
};

/// For configured fields (Config::Get): throws std::invalid_argument on bad data, which the
/// config reader turns into one error line naming the object and field.
void from_json(const nlohmann::json& j, Curve& c);

} // namespace engine
