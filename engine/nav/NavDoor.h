#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

/// A box of the navigation mesh that agents may only cross while it is open: the mesh build gives
/// the walkable ground inside it polygons of their own, and path searches, the crowd's flow field
/// and walking along the surface leave those out while the door is closed. The door is closed
/// while it is enabled in an active object and not opened; switching it (or its object) off opens
/// it. Nothing is rebuilt when it changes. Only the mesh counts: colliders are not affected.
///
/// The box is widened by the agent radius, as obstacles are, so agents stop clear of what stands
/// in the doorway. The mesh takes the box where it is when the mesh is built, as an upright box:
/// only its turn about the vertical shapes its footprint.
///
/// JSON: {"type": "NavDoor", "size": [x, y, z], "center": [x, y, z], "open": false}
class NavDoor : public Component {
  SCRAPDAYS_COMPONENT(NavDoor)
  /// Full size of the box, in the object's space (scaled with it).
  Vec3 _size{1};
  /// Centre of the box, in the object's space.
  Vec3 _center{0};
  bool _open = false;

public:
  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetOpen(bool open);
  bool IsOpen() const { return _open; }
  /// Whether agents may cross it: opened, switched off, or on its way out.
  bool Passable() const { return _open || !IsActiveAndEnabled() || Destroying(); }
  void SetBox(const Vec3& center, const Vec3& size);

  /// The box in the world: centre and rotation, and its half size.
  Mat4 WorldPose() const;
  Vec3 WorldHalfExtents() const;

  /// For the mesh build: this door is the mesh's door `index` in build `buildId` (-1: not in it).
  void Bind(uint64_t buildId, int index);
  /// The door's index in the current mesh, -1 when the current mesh was built without it.
  int MeshIndex() const;

private:
  void Apply() const;

  uint64_t _buildId = 0;
  int _index = -1;
};

} // namespace engine
