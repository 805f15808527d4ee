/*
 * Fills the settings from a component's configuration and brings them into the range the builder
 * can work with. Read takes the fields one by one and ends with Sanitize, because some limits
 * depend on other fields. Sanitize also works alone, on settings changed in code.
 */
#include "engine/nav/NavMeshSettings.h"

#include "engine/scene/Config.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

void NavMeshSettings::Read(const Config& cfg) {
  cfg.Above("agentRadius", agentRadius, 0.0f);
  cfg.Above("agentHeight", agentHeight, 0.0f);
  cfg.AtLeast("agentMaxClimb", agentMaxClimb, 0.0f);
  if (cfg.Get("agentMaxSlope", agentMaxSlope)) agentMaxSlope = std::clamp(agentMaxSlope, 0.0f, 90.0f);
  cfg.Above("cellSize", cellSize, 0.0f);
  cfg.Above("cellHeight", cellHeight, 0.0f);
  cfg.Above("tileSize", tileSize, 0.0f);
  cfg.Mask("walkableLayers", walkableLayers);
  cfg.Mask("obstacleLayers", obstacleLayers);
  cfg.OneOf(
      "partition", partition,
      {{"watershed", NavPartition::Watershed}, {"monotone", NavPartition::Monotone}, {"layers", NavPartition::Layers}});
  cfg.Get("minRegionArea", minRegionArea);
  cfg.Get("mergeRegionArea", mergeRegionArea);
  cfg.Above("maxEdgeLength", maxEdgeLength, 0.0f);
  cfg.Get("maxEdgeError", maxEdgeError);
  cfg.Get("detailSampleDistance", detailSampleDistance);
  cfg.Get("detailSampleMaxError", detailSampleMaxError);
  cfg.Get("searchExtents", searchExtents);
  cfg.Get("maxSearchNodes", maxSearchNodes);
  cfg.Get("maxPathPolygons", maxPathPolygons);
  cfg.Get("buildThreads", buildThreads);
  if (cfg.Has("boundsMin") || cfg.Has("boundsMax")) {
    // Both corners are needed. With only one given, hasBounds ends up false and the mesh covers
    // the geometry's bounds.
    hasBounds = cfg.Get("boundsMin", boundsMin) && cfg.Get("boundsMax", boundsMax);
    if (!hasBounds) cfg.Error("boundsMin", "both boundsMin and boundsMax are needed; using the geometry's bounds");
  }
  std::string why;
  if (!Sanitize(&why)) cfg.Error("settings", why);
}

bool NavMeshSettings::Sanitize(std::string* reason) {
  std::string why;
  // Notes the text when the condition holds and returns the condition, so the caller's if makes
  // the correction. Several notes are joined with "; ".
  auto fix = [&why](bool bad, const char* text) {
    if (bad) why += why.empty() ? text : std::string("; ") + text;
    return bad;
  };
  // Written as a negated comparison so that NaN is caught too. The cell sizes come first because
  // the limits below are multiples of them.
  if (fix(!(cellSize > 0.01f), "cellSize raised to 0.01")) cellSize = 0.01f;
  if (fix(!(cellHeight > 0.01f), "cellHeight raised to 0.01")) cellHeight = 0.01f;
  // With cells of 0.2 a tile must be 3.2 to 204.8 units wide, so a tileSize of 2 becomes 3.2.
  if (fix(!(tileSize >= cellSize * 16), "tileSize raised to 16 cells")) tileSize = cellSize * 16;
  if (fix(tileSize / cellSize > 1024, "tileSize lowered to 1024 cells")) tileSize = cellSize * 1024;
  if (fix(agentHeight < cellHeight * 3, "agentHeight raised to 3 cells")) agentHeight = cellHeight * 3;
  if (fix(maxSearchNodes < 1 || maxSearchNodes > 65535, "maxSearchNodes kept within 1..65535"))
    maxSearchNodes = std::clamp(maxSearchNodes, 1, 65535);
  if (fix(maxPathPolygons < 1, "maxPathPolygons raised to 1")) maxPathPolygons = 1;
  if (fix(buildThreads < 0, "buildThreads raised to 0")) buildThreads = 0;
  // One flat or reversed axis is enough to drop the whole box.
  if (fix(hasBounds && glm::any(glm::lessThanEqual(boundsMax, boundsMin)), "empty bounds ignored")) hasBounds = false;
  // From here on values are corrected without a note, so they don't make the result false. Extents
  // of [-1, 2, 0] become [1, 2, 0.01].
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
