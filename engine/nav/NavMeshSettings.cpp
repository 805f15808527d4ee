#include "engine/nav/NavMeshSettings.h"

#include "engine/scene/Config.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {
void ReadPositive(const Config& cfg, const char* key, float& out) {
  float v = out;
  if (!cfg.Get(key, v)) return;
  if (!(v > 0)) {
    cfg.Error(key, "must be above 0; keeping the default");
    return;
  }
  out = v;
}

void ReadMask(const Config& cfg, const char* key, LayerMask& out) {
  std::vector<std::string> names;
  if (!cfg.Get(key, names)) return;
  LayerMask m = 0;
  for (auto& n : names) {
    int l = Layers::NameToLayer(n);
    if (l < 0)
      cfg.Error(key, "unknown layer '" + n + "'");
    else
      m |= Layers::Bit(l);
  }
  out = m;
}
} // namespace

void NavMeshSettings::Read(const Config& cfg) {
  ReadPositive(cfg, "agentRadius", agentRadius);
  ReadPositive(cfg, "agentHeight", agentHeight);
  float climb = agentMaxClimb;
  if (cfg.Get("agentMaxClimb", climb)) {
    if (climb < 0)
      cfg.Error("agentMaxClimb", "must not be negative; keeping the default");
    else
      agentMaxClimb = climb;
  }
  if (cfg.Get("agentMaxSlope", agentMaxSlope)) agentMaxSlope = std::clamp(agentMaxSlope, 0.0f, 90.0f);
  ReadPositive(cfg, "cellSize", cellSize);
  ReadPositive(cfg, "cellHeight", cellHeight);
  ReadPositive(cfg, "tileSize", tileSize);
  ReadMask(cfg, "walkableLayers", walkableLayers);
  ReadMask(cfg, "obstacleLayers", obstacleLayers);
  std::string p;
  if (cfg.Get("partition", p)) {
    if (p == "watershed")
      partition = NavPartition::Watershed;
    else if (p == "monotone")
      partition = NavPartition::Monotone;
    else if (p == "layers")
      partition = NavPartition::Layers;
    else
      cfg.Error("partition", "'" + p + "' is not watershed, monotone or layers");
  }
  cfg.Get("minRegionArea", minRegionArea);
  cfg.Get("mergeRegionArea", mergeRegionArea);
  ReadPositive(cfg, "maxEdgeLength", maxEdgeLength);
  cfg.Get("maxEdgeError", maxEdgeError);
  cfg.Get("detailSampleDistance", detailSampleDistance);
  cfg.Get("detailSampleMaxError", detailSampleMaxError);
  cfg.Get("searchExtents", searchExtents);
  cfg.Get("maxSearchNodes", maxSearchNodes);
  cfg.Get("maxPathPolygons", maxPathPolygons);
  cfg.Get("buildThreads", buildThreads);
  if (cfg.Has("boundsMin") || cfg.Has("boundsMax")) {
    hasBounds = cfg.Get("boundsMin", boundsMin) && cfg.Get("boundsMax", boundsMax);
    if (!hasBounds) cfg.Error("boundsMin", "both boundsMin and boundsMax are needed; using the geometry's bounds");
  }
  std::string why;
  if (!Sanitize(&why)) cfg.Error("settings", why);
}

bool NavMeshSettings::Sanitize(std::string* reason) {
  std::string why;
  auto fix = [&why](bool bad, const char* text) {
    if (bad) why += why.empty() ? text : std::string("; ") + text;
    return bad;
  };
  if (fix(!(cellSize > 0.01f), "cellSize raised to 0.01")) cellSize = 0.01f;
  if (fix(!(cellHeight > 0.01f), "cellHeight raised to 0.01")) cellHeight = 0.01f;
  if (fix(!(tileSize >= cellSize * 16), "tileSize raised to 16 cells")) tileSize = cellSize * 16;
  if (fix(tileSize / cellSize > 1024, "tileSize lowered to 1024 cells")) tileSize = cellSize * 1024;
  if (fix(agentHeight < cellHeight * 3, "agentHeight raised to 3 cells")) agentHeight = cellHeight * 3;
  if (fix(maxSearchNodes < 1 || maxSearchNodes > 65535, "maxSearchNodes kept within 1..65535"))
    maxSearchNodes = std::clamp(maxSearchNodes, 1, 65535);
  if (fix(maxPathPolygons < 1, "maxPathPolygons raised to 1")) maxPathPolygons = 1;
  if (fix(buildThreads < 0, "buildThreads raised to 0")) buildThreads = 0;
  if (fix(hasBounds && glm::any(glm::lessThanEqual(boundsMax, boundsMin)), "empty bounds ignored")) hasBounds = false;
  searchExtents = glm::max(glm::abs(searchExtents), Vec3(0.01f));
  minRegionArea = std::max(0.0f, minRegionArea);
  mergeRegionArea = std::max(0.0f, mergeRegionArea);
  maxEdgeError = std::max(0.0f, maxEdgeError);
  detailSampleDistance = std::max(0.0f, detailSampleDistance);
  detailSampleMaxError = std::max(0.0f, detailSampleMaxError);
  if (reason) *reason = why;
  return why.empty();
}

} // namespace engine
