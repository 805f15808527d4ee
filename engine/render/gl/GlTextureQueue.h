#pragma once
#include "engine/render/gl/GlApi.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// Textures asked for while a frame is prepared, where no GL call may be made (the preparing
/// thread has no context), and made where the frame is submitted. The preparing side names each
/// texture by a number it gets at once; the submitting side makes the GL texture for that number
/// before it draws. What one side asked for or let go reaches the other at the hand-over, when
/// neither runs. A texture let go is deleted only after the next frame is drawn: a frame recorded
/// before it was let go may still draw with it.
class GlTextureQueue {
public:
  using Id = uint32_t;

  GlTextureQueue() = default;
  ~GlTextureQueue(); // deletes what it made (needs the context)
  GlTextureQueue(const GlTextureQueue&) = delete;
  GlTextureQueue& operator=(const GlTextureQueue&) = delete;

  // The preparing side.
  /// A texture of width x height RGBA pixels (rows of `rowPixels`, 0 for `width`) sampled with
  /// `filter`; the pixels are copied, so the caller may free them at once. Never 0.
  Id Request(int width, int height, int rowPixels, const void* rgba, GLint filter);
  /// The texture is no longer drawn by frames recorded from now on.
  void Release(Id id);

  /// Passes requests and releases to the submitting side. Neither side may run meanwhile.
  void HandOver();

  // The submitting side (GL calls).
  /// Makes the textures handed over.
  void MakeRequested();
  /// The GL texture of `id`, 0 when it was never made.
  GLuint Texture(Id id) const;
  /// Deletes the textures let go before the last hand-over; call once the frame is drawn.
  void DeleteReleased();
  /// GL textures held now.
  size_t Made() const { return _made.size(); }

private:
  struct Pending {
    Id id;
    int width;
    int height;
    GLint filter;
    std::vector<Uint8> rgba;
  };
  static void Append(std::vector<Pending>& to, std::vector<Pending>& from);

  // Preparing side.
  Id _next = 1;
  std::vector<Pending> _requested;
  std::vector<Id> _released;
  // Submitting side.
  std::vector<Pending> _toMake;
  std::vector<Id> _toDelete;
  std::unordered_map<Id, GLuint> _made;
};

} // namespace engine
