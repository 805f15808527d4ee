#pragma once
#include "engine/nav/NavMeshSettings.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

/// Builds the world's navigation mesh from the scene when it is first enabled: at scene load that
/// is after every object of the scene exists, before any component starts. Its fields are the
/// NavMeshSettings (see there for the JSON), plus "buildOnLoad".
///
/// JSON: {"type": "NavMeshSurface", "agentRadius": 0.4, "walkableLayers": ["Ground"], ...}
class NavMeshSurface : public Component {
  SCRAPDAYS_COMPONENT(NavMeshSurface)
  /// How the mesh is built and queried.
  NavMeshSettings _settings;
  /// Builds when first enabled (JSON "buildOnLoad"), default true; otherwise call Build().
  bool _buildOnLoad = true;

public:
  void Configure(const Config& cfg) override;
  void OnEnable() override;
  /// The mesh it built goes with it: a later scene must not walk on this one's mesh.
  void OnDestroy() override;

  /// Builds (again) from the scene as it is now; false when nothing walkable was found.
  bool Build();
  const NavMeshSettings& Settings() const { return _settings; }
  NavMeshSettings& EditSettings() { return _settings; }

private:
  bool _built = false;
  uint64_t _buildId = 0;
};

} // namespace engine
