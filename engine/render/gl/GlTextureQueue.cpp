/*
 * Carries texture requests and releases from the preparing side to the submitting side. Request
 * and Release only fill lists, HandOver moves these across, and MakeRequested and DeleteReleased
 * then do the GL work, in that order around the drawing.
 */
#include "engine/render/gl/GlTextureQueue.h"

#include "engine/render/gl/GlResources.h"

#include <cstring>
#include <iterator>
#include <utility>

namespace engine {

GlTextureQueue::~GlTextureQueue() {
  if (_made.empty()) return;
  GlApi& gl = Gl();
  for (auto& [id, texture] : _made) gl.glDeleteTextures(1, &texture);
}

GlTextureQueue::Id GlTextureQueue::Request(int width, int height, int rowPixels, const void* rgba, GLint filter) {
  const Id id = _next++;
  Pending p{id, width, height, filter, {}};
  const size_t row = static_cast<size_t>(width) * 4;
  // The source may pad its rows: with width 3 and rowPixels 4, 12 bytes are copied from every 16.
  const size_t stride = static_cast<size_t>(rowPixels > 0 ? rowPixels : width) * 4;
  p.rgba.resize(row * static_cast<size_t>(height));
  // Packed as GL reads them, whatever the source's row length.
  const auto* from = static_cast<const Uint8*>(rgba);
  for (int y = 0; y < height; ++y)
    std::memcpy(p.rgba.data() + static_cast<size_t>(y) * row, from + static_cast<size_t>(y) * stride, row);
  _requested.push_back(std::move(p));
  return id;
}

void GlTextureQueue::Release(Id id) { _released.push_back(id); }

void GlTextureQueue::Append(std::vector<Pending>& to, std::vector<Pending>& from) {
  // Requests handed over but not made yet stay in front, so skipping a submit loses no texture;
  // the swap spares moving elements in the usual empty case.
  if (to.empty())
    to.swap(from);
  else
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  from.clear();
}

void GlTextureQueue::HandOver() {
  Append(_toMake, _requested);
  _toDelete.insert(_toDelete.end(), _released.begin(), _released.end());
  _released.clear();
}

void GlTextureQueue::MakeRequested() {
  for (const Pending& p : _toMake) _made[p.id] = MakeGlTexture(p.width, p.height, 0, p.rgba.data(), p.filter);
  _toMake.clear();
}

GLuint GlTextureQueue::Texture(Id id) const {
  auto it = _made.find(id);
  return it == _made.end() ? 0 : it->second;
}

void GlTextureQueue::DeleteReleased() {
  if (_toDelete.empty()) return;
  GlApi& gl = Gl();
  // An id not in the map, such as one released twice, is passed over.
  for (Id id : _toDelete)
    if (auto it = _made.find(id); it != _made.end()) {
      gl.glDeleteTextures(1, &it->second);
      _made.erase(it);
    }
  _toDelete.clear();
}

} // namespace engine
