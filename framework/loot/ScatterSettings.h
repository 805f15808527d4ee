#pragma once
#include "engine/core/Math.h"
#include "framework/Namespace.h"

#include <nlohmann/json.hpp>

namespace framework {

/// The region a scattered point is drawn from.
enum class ScatterShape { Circle = 0, Sphere = 1, Box = 2 };
/// The plane flat shapes lie in: XZ is the ground of a top-down map, XY a side view.
enum class ScatterPlane { XZ = 0, XY = 1 };

/// Where points are scattered around a centre (the loot dropper's and the loot areas' settings).
/// Circle and Box are flat, in `Plane`; Sphere is a shell in 3D. Every shape then moves the point
/// along the plane's normal (Y for XZ, Z for XY) by an offset drawn from the normal-axis range.
struct ScatterSettings {
  /// Circle (ring in the plane), Sphere (3D shell) or Box (rectangle in the plane).
  ScatterShape Shape = ScatterShape::Circle;
  /// Plane of the flat shapes and of the normal offset.
  ScatterPlane Plane = ScatterPlane::XZ;
  /// Smallest distance from the centre (Circle, Sphere), units.
  float MinimumRadius = 1;
  /// Largest distance from the centre (Circle, Sphere), units; both ends can be drawn.
  float MaximumRadius = 2;
  /// Full size of the Box; only its two in-plane components are used, units.
  Vec3 BoxSize{2, 2, 2};
  /// Smallest offset along the plane's normal, units (also where a thrown drop starts from).
  float NormalAxisMinimumOffset = 0;
  /// Largest offset along the plane's normal, units.
  float NormalAxisMaximumOffset = 0;
};

/// JSON: { "Shape": "Circle"|"Sphere"|"Box"|0..2, "Plane": "XZ"|"XY"|0..1, "MinimumRadius",
/// "MaximumRadius", "BoxSize": [x, y, z], "NormalAxisMinimumOffset", "NormalAxisMaximumOffset" }.
/// Missing fields keep their defaults; a value of the wrong kind throws (Config logs it).
void from_json(const nlohmann::json& j, ScatterSettings& s);

} // namespace framework
