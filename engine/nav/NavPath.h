#pragma once
#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace engine {

/// What a path query found. A partial path ends at the reachable point nearest to the end; callers
/// count it as found.
enum class PathStatus { None = 0, Partial = 1, Complete = 2 };

/// The corners of a path, in a buffer its owner keeps and reuses: finding a path into it never
/// allocates. The first corner is the start exactly as it was given; the last is the end (or, for
/// a partial path, the nearest reachable point) on the mesh.
class NavPath {
public:
  /// Room for `capacity` corners (at least 2); a longer path is cut short and reported partial.
  explicit NavPath(int capacity = 128) : _corners(capacity < 2 ? 2 : capacity) {}

  PathStatus Status() const { return _status; }
  /// Complete or partial.
  bool Found() const { return _status != PathStatus::None; }
  int Count() const { return _count; }
  int Capacity() const { return static_cast<int>(_corners.size()); }
  const Vec3& operator[](int i) const { return _corners[i]; }
  std::span<const Vec3> Corners() const { return {_corners.data(), static_cast<size_t>(_count)}; }
  void Clear() {
    _count = 0;
    _status = PathStatus::None;
  }

  /// For the path query: the buffer to write into, and the result.
  Vec3* Data() { return _corners.data(); }
  void SetResult(int count, PathStatus status) {
    _count = count;
    _status = count > 0 ? status : PathStatus::None;
  }

private:
  std::vector<Vec3> _corners;
  int _count = 0;
  PathStatus _status = PathStatus::None;
};

} // namespace engine
