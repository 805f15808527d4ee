#pragma once
#include "engine/core/Math.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Shape;
class World;

/// Counts of the last world pass.
struct WorldPassStats {
  int shapes = 0;
  int culled = 0;
  int triangles = 0;
};

/// Projects a world's shapes through a camera into screen triangles and draws them back to
/// front. Each shape is convex and drawn with its back faces removed, so sorting whole shapes
/// by distance (painter's order) is enough. Buffers are kept between frames: a steady scene
/// draws without new memory.
class WorldPass {
public:
  WorldPass();
  /// Projects every live shape of `world` for a target of width x height pixels.
  void Build(const World& world, const Camera& camera, int width, int height);
  /// Draws what Build produced.
  void Draw(SDL_Renderer* renderer);
  const WorldPassStats& Stats() const { return _stats; }

private:
  struct Item {
    int order;
    float depth;
    uint32_t first;
    uint32_t count;
    const Shape* sprite; // set for billboards, for the sprite drawer
    bool translucent;
  };
  struct Frame; // per-Build view values
  void AddMesh(const Shape& shape, const Frame& f);
  void AddSprite(const Shape& shape, const Frame& f);
  void EmitTriangle(const Vec4 (&clip)[3], SDL_Color color, const Frame& f);
  void Flush(SDL_Renderer* renderer);
  void Batch(SDL_Renderer* renderer, const Item& item);

  std::vector<Item> _items;
  std::vector<SDL_Vertex> _vertices;
  std::vector<SDL_Vertex> _batch;
  bool _batchTranslucent = false;
  std::vector<Vec3> _worldPos;
  std::vector<Vec4> _clipPos;
  WorldPassStats _stats;
};

} // namespace engine
