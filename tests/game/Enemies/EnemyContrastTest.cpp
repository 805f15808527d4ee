#include "engine/assets/Assets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace engine;
using nlohmann::json;

namespace {
// Relative luminance of an sRGB colour "#rrggbb", and the contrast ratio of two colours
// (1 for equal colours, 21 for black on white).
double Luminance(const std::string& hex) {
  double channel[3];
  for (int i = 0; i < 3; ++i) {
    const double c = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    channel[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * channel[0] + 0.7152 * channel[1] + 0.0722 * channel[2];
}
double Contrast(const std::string& a, const std::string& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every shape in a JSON tree, as (colour, order, kind).
struct ShapeSeen {
  std::string color;
  int order;
  std::string kind;
};
void Shapes(const json& j, std::vector<ShapeSeen>& out) {
  if (j.is_object()) {
    if (j.value("type", "") == "Shape" && j.contains("color") && j["color"].is_string())
      out.push_back({j["color"].get<std::string>().substr(0, 7), j.value("order", 0), j.value("shape", "box")});
    for (auto& [key, value] : j.items()) Shapes(value, out);
  } else if (j.is_array()) {
    for (const auto& v : j) Shapes(v, out);
  }
}
std::vector<ShapeSeen> ShapesUnder(const std::filesystem::path& folder) {
  std::vector<ShapeSeen> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".json") Shapes(json::parse(std::ifstream(entry.path())), out);
  return out;
}
} // namespace

TEST(EnemyContrastTest, EveryEnemyColourStandsOutFromEveryGroundColourOfTheMaps) {
  // Ground surfaces are the flat shapes drawn under everything (order -9 and below).
  std::vector<std::string> grounds;
  for (const auto& folder : {Assets::Root() / "scenes", Assets::Root() / "templates"})
    for (const ShapeSeen& s : ShapesUnder(folder))
      if (s.order <= -9 && std::ranges::find(grounds, s.color) == grounds.end()) grounds.push_back(s.color);
  ASSERT_GE(grounds.size(), 2u) << "the verge and the road at least";

  int bodies = 0;
  for (const ShapeSeen& s : ShapesUnder(Assets::Root() / "templates" / "enemies")) {
    if (s.kind == "disc") continue; // the blob shadow is meant to be dark
    ++bodies;
    for (const std::string& ground : grounds)
      EXPECT_GE(Contrast(s.color, ground), 3.0) << "enemy colour " << s.color << " on ground " << ground;
  }
  EXPECT_GE(bodies, 3);
  // The measure itself: black on white is 21:1, a colour on itself 1:1.
  EXPECT_NEAR(Contrast("#000000", "#ffffff"), 21.0, 1e-9);
  EXPECT_NEAR(Contrast("#5d7a3a", "#5d7a3a"), 1.0, 1e-9);
}
