/*
 * Reads scatter settings from JSON over whatever the struct already holds, taking enum fields by
 * name or by number through one shared lookup.
 */
#include "framework/loot/ScatterSettings.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace framework {

namespace {
using json = nlohmann::json;

// The position in `names` becomes the enum value, so each list must keep its enum's order: "Box"
// is third and gives 2. Numbers pass the same range check, so 3 throws for a shape.
template <class E> E EnumFrom(const json& v, std::initializer_list<const char*> names, const char* what) {
  int index = 0;
  if (v.is_number_integer()) {
    index = v.get<int>();
  } else {
    const std::string name = v.get<std::string>();
    index = -1;
    int i = 0;
    for (const char* n : names) {
      if (name == n) index = i;
      ++i;
    }
  }
  if (index < 0 || index >= static_cast<int>(names.size()))
    throw std::invalid_argument(std::string("unknown scatter ") + what + " " + v.dump());
  return static_cast<E>(index);
}
} // namespace

// Fields are written one by one, so a throw partway leaves the earlier ones changed.
void from_json(const json& j, ScatterSettings& s) {
  if (!j.is_object()) throw std::invalid_argument("scatter settings must be an object");
  if (j.contains("Shape")) s.Shape = EnumFrom<ScatterShape>(j["Shape"], {"Circle", "Sphere", "Box"}, "shape");
  if (j.contains("Plane")) s.Plane = EnumFrom<ScatterPlane>(j["Plane"], {"XZ", "XY"}, "plane");
  s.MinimumRadius = j.value("MinimumRadius", s.MinimumRadius);
  s.MaximumRadius = j.value("MaximumRadius", s.MaximumRadius);
  if (j.contains("BoxSize")) s.BoxSize = j["BoxSize"].get<Vec3>();
  s.NormalAxisMinimumOffset = j.value("NormalAxisMinimumOffset", s.NormalAxisMinimumOffset);
  s.NormalAxisMaximumOffset = j.value("NormalAxisMaximumOffset", s.NormalAxisMaximumOffset);
}

} // namespace framework
