/*
 * Records UI drawing as triangles in window pixels and replays them with GL. Geometry, Copy and
 * Fill append vertices to the recording and group them into batches by texture and clip; HandOver
 * swaps that recording with the drawing one, and Draw uploads and draws it. SDL textures are stood
 * for by mirrors, whose pixels travel through the texture queue, so recording makes no GL call. A
 * frame runs Begin, the recording calls, HandOver, then Draw.
 */
#include "engine/render/gl/GlUiPass.h"

#include "engine/core/Log.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/gl/GlResources.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine {

namespace {
// These slots are bound by name at link time and used again for the attribute pointers in Draw, so
// both places must agree.
constexpr GLuint PositionSlot = 0, UvSlot = 1, ColorSlot = 2;

// Pixels with rows from the top, as the UI draws them.
const char* const VertexSource = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = aPosition / uSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// SDL's software renderer cuts a rectangle's corner and size to whole pixels separately
// (towards zero); doing the same lands every fill and copy on the pixels it covers there.
SDL_FRect Truncated(const SDL_FRect& r) {
  // For x 10.7 and width 5.6 this gives 10 and 5, so the right edge is 15, not the 16 that cutting
  // the sum 16.3 would give.
  auto whole = [](float v) { return static_cast<float>(static_cast<int>(v)); };
  return {whole(r.x), whole(r.y), whole(r.w), whole(r.h)};
}

// While an array buffer is bound, glVertexAttribPointer takes its pointer argument as a byte
// offset into that buffer.
const void* BufferOffset(size_t offset) {
  return reinterpret_cast<const void*>(offset); // NOLINT(performance-no-int-to-ptr)
}
} // namespace

GlUiPass::GlUiPass() {
  // Both recordings get room up front, because HandOver swaps them and each takes its turn at
  // being filled.
  for (Recording* r : {&_recording, &_drawing}) {
    r->vertices.reserve(4096);
    r->batches.reserve(256);
  }
  _program = LinkGlProgram("UI", VertexSource, GlTintedTextureFragment,
                           {{PositionSlot, "aPosition"}, {UvSlot, "aUv"}, {ColorSlot, "aColor"}});
  if (!_program) return;
  GlApi& gl = Gl();
  _size = gl.glGetUniformLocation(_program, "uSize");
  gl.glUseProgram(_program);
  // glUniform1i acts on the program in use, hence the glUseProgram calls around it; unit 0 is the
  // one Draw binds textures to.
  gl.glUniform1i(gl.glGetUniformLocation(_program, "uImage"), 0);
  gl.glUseProgram(0);
  gl.glGenVertexArrays(1, &_vao);
  gl.glGenBuffers(1, &_vbo);
  const Uint8 white[4] = {255, 255, 255, 255};
  _white = MakeGlTexture(1, 1, 0, white, GL_NEAREST);
  // A software renderer over a single pixel supplies the SDL_Renderer that UiGraphics::For asks
  // for, with no window or GL involved.
  _makerSurface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  _maker = _makerSurface ? SDL_CreateSoftwareRenderer(_makerSurface) : nullptr;
  if (!_maker) {
    Log::Error("The GL UI's texture maker could not be made: {0}", SDL_GetError());
    return;
  }
  _graphics = &UiGraphics::For(_maker);
  _graphics->SetMirror(this);
}

GlUiPass::~GlUiPass() {
  GlApi& gl = Gl();
  // The mirror is taken off before the maker is released, so UiGraphics is not left pointing at a
  // pass being destroyed. The renderer goes before the surface it draws into.
  if (_graphics) _graphics->SetMirror(nullptr);
  if (_maker) {
    RenderHooks::ReleaseRenderer(_maker);
    SDL_DestroyRenderer(_maker);
  }
  if (_makerSurface) SDL_FreeSurface(_makerSurface);
  if (!_program) return;
  gl.glDeleteTextures(1, &_white);
  gl.glDeleteBuffers(1, &_vbo);
  gl.glDeleteVertexArrays(1, &_vao);
  gl.glDeleteProgram(_program);
}

// Erasing the entry matters as much as releasing the texture: SDL may give a new texture the same
// address, which would then find the old picture.
void GlUiPass::Forget(SDL_Texture* texture) {
  auto it = _mirrors.find(texture);
  if (it == _mirrors.end()) return;
  _textures.Release(it->second.texture);
  _mirrors.erase(it);
}

// Pixels are copied on the first use of a texture and the same id serves from then on, so later
// changes to them do not show until Forget drops the entry.
const GlUiPass::Mirror* GlUiPass::MirrorOf(SDL_Texture* texture) {
  if (auto it = _mirrors.find(texture); it != _mirrors.end()) return &it->second;
  const SDL_Surface* pixels = _graphics ? _graphics->Pixels(texture) : nullptr;
  if (!pixels) {
    // Not one of the UI's own: there are no pixels to copy from, so it is left out.
    if (!_warnedForeign) Log::Warning("The GL UI was given a texture its UI did not make; it is not drawn.");
    _warnedForeign = true;
    return nullptr;
  }
  // Nearest texels, as SDL's software renderer samples, so both windows show the same pixels.
  const Mirror m{_textures.Request(pixels->w, pixels->h, pixels->pitch / 4, pixels->pixels, GL_NEAREST), pixels->w,
                 pixels->h};
  return &_mirrors.emplace(texture, m).first->second;
}

void GlUiPass::Begin(int width, int height) {
  _recording.width = width;
  _recording.height = height;
  _recording.Clear();
  _clipped = false;
  _clipEmpty = false;
}

// The swap keeps the storage of both recordings for reuse. If the previous frame was never drawn,
// it comes back here as the recording and is cleared. The textures cross in the same step, so
// every id in the batches is known to Draw.
void GlUiPass::HandOver() {
  std::swap(_recording, _drawing);
  _recording.Clear();
  _textures.HandOver();
}

void GlUiPass::SetClip(const SDL_Rect* clip) {
  _clipped = clip != nullptr;
  _clipEmpty = false;
  if (!clip) return;
  // Cut to the frame; a clip that keeps nothing drops what is drawn under it.
  const int x0 = std::max(clip->x, 0), y0 = std::max(clip->y, 0);
  const int x1 = std::min(clip->x + clip->w, _recording.width), y1 = std::min(clip->y + clip->h, _recording.height);
  _clipEmpty = x1 <= x0 || y1 <= y0;
  // GL counts scissor rows from the bottom. In a frame 100 wide and 80 high, a clip at (-10, 20)
  // of 50 x 30 is cut to x 0 to 40 and y 20 to 50, and stored as x 0, y 30, 40 x 30.
  _clip = {x0, _recording.height - y1, x1 - x0, y1 - y0};
}

// Only the last batch is compared, since joining an earlier one would change what covers what:
// textures A, B, A make three batches. A new batch starts at the current end of the vertices, so
// call this before pushing any, and add to its count afterwards.
void GlUiPass::Use(GlTextureQueue::Id texture) {
  auto& batches = _recording.batches;
  if (!batches.empty()) {
    const Batch& b = batches.back();
    const bool sameClip =
        b.clipped == _clipped &&
        (!_clipped || (b.clip.x == _clip.x && b.clip.y == _clip.y && b.clip.w == _clip.w && b.clip.h == _clip.h));
    if (b.texture == texture && sameClip) return;
  }
  batches.push_back({texture, _clipped, _clip, static_cast<GLint>(_recording.vertices.size()), 0});
}

void GlUiPass::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                        int indexCount) {
  if (_clipEmpty || !vertices || count <= 0) return;
  GlTextureQueue::Id tex = 0;
  if (texture) {
    const Mirror* m = MirrorOf(texture);
    if (!m) return;
    tex = m->texture;
  }
  Use(tex);
  const int n = indices ? indexCount : count;
  int added = 0;
  // One or two corners left over at the end are dropped: 7 corners make 2 triangles.
  for (int i = 0; i + 2 < n; i += 3) {
    int corner[3] = {i, i + 1, i + 2};
    if (indices) {
      corner[0] = indices[i], corner[1] = indices[i + 1], corner[2] = indices[i + 2];
      // A triangle that points outside the given corners is skipped, not read past the end.
      if (std::any_of(corner, corner + 3, [&](int c) { return c < 0 || c >= count; })) continue;
    }
    for (int c : corner) {
      const SDL_Vertex& v = vertices[c];
      // Untextured corners sample the white texel, whatever coordinates they carry.
      const float u = texture ? v.tex_coord.x : 0.5f, w = texture ? v.tex_coord.y : 0.5f;
      _recording.vertices.push_back({v.position.x, v.position.y, u, w, {v.color.r, v.color.g, v.color.b, v.color.a}});
    }
    added += 3;
  }
  // Only corners really pushed are counted. If every triangle was skipped, the count may stay 0,
  // and Draw passes over such a batch.
  _recording.batches.back().count += added;
}

void GlUiPass::Quad(GlTextureQueue::Id texture, const SDL_FRect& r, float u0, float v0, float u1, float v1, SDL_Color color) {
  // Sizes arrive already truncated, so a fill 0.8 pixels wide has width 0 and ends here, before
  // Use could start an empty batch.
  if (r.w <= 0 || r.h <= 0 || color.a == 0) return;
  Use(texture);
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  const Vertex corners[4] = {{x0, y0, u0, v0, {color.r, color.g, color.b, color.a}},
                             {x1, y0, u1, v0, {color.r, color.g, color.b, color.a}},
                             {x1, y1, u1, v1, {color.r, color.g, color.b, color.a}},
                             {x0, y1, u0, v1, {color.r, color.g, color.b, color.a}}};
  // Two triangles share the diagonal from top left to bottom right, so each quad adds 6 vertices.
  for (int i : {0, 1, 2, 0, 2, 3}) _recording.vertices.push_back(corners[i]);
  _recording.batches.back().count += 6;
}

void GlUiPass::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint) {
  if (_clipEmpty || !texture) return;
  const Mirror* m = MirrorOf(texture);
  if (!m || m->width <= 0 || m->height <= 0) return;
  const auto w = static_cast<float>(m->width), h = static_cast<float>(m->height);
  SDL_Rect s = source ? *source : SDL_Rect{0, 0, m->width, m->height};
  // Texels become fractions of the whole picture: a 16 x 32 source at (16, 0) in a 64 x 32 texture
  // gives u 0.25 to 0.5 and v 0 to 1.
  Quad(m->texture, Truncated(target), static_cast<float>(s.x) / w, static_cast<float>(s.y) / h,
       static_cast<float>(s.x + s.w) / w, static_cast<float>(s.y + s.h) / h, tint);
}

void GlUiPass::Fill(const SDL_FRect& rect, SDL_Color color) {
  if (_clipEmpty) return;
  Quad(0, Truncated(rect), 0.5f, 0.5f, 0.5f, 0.5f, color);
}

void GlUiPass::Draw() {
  GlApi& gl = Gl();
  // This runs even when there is nothing to draw, so that a texture requested and released before
  // this frame exists by the time DeleteReleased looks for it.
  _textures.MakeRequested();
  const std::vector<Vertex>& vertices = _drawing.vertices;
  _lastVertices = vertices.size();
  _lastDrawCalls = 0;
  if (_program && !vertices.empty()) {
    gl.glBindVertexArray(_vao);
    gl.glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const size_t bytes = vertices.size() * sizeof(Vertex);
    if (bytes > _capacity) {
      // Growth at least doubles: from 1000 bytes, a need of 1100 allocates 2000 and a need of 5000
      // allocates 5000. The null data only reserves room; the vertices follow in glBufferSubData.
      _capacity = std::max(bytes, _capacity * 2);
      gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    gl.glEnableVertexAttribArray(PositionSlot);
    gl.glVertexAttribPointer(PositionSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, x)));
    gl.glEnableVertexAttribArray(UvSlot);
    gl.glVertexAttribPointer(UvSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, u)));
    gl.glEnableVertexAttribArray(ColorSlot);
    // GL_TRUE scales the colour bytes to 0 to 1, so 255 reaches the shader as 1.0 and white leaves
    // the texture unchanged.
    gl.glVertexAttribPointer(ColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                             BufferOffset(offsetof(Vertex, color)));
    gl.glUseProgram(_program);
    gl.glUniform2f(_size, static_cast<float>(_drawing.width), static_cast<float>(_drawing.height));
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_CULL_FACE);
    gl.glEnable(GL_BLEND);
    // Colour blends over the world as SDL blends; the frame's alpha stays opaque.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.glActiveTexture(GL_TEXTURE0);
    bool scissor = false;
    for (const Batch& b : _drawing.batches) {
      if (b.count == 0) continue;
      // The scissor test is switched only when the need for it changes, but its box is set for
      // each clipped batch, since neighbours may differ in clip alone.
      if (b.clipped != scissor) {
        scissor = b.clipped;
        if (scissor)
          gl.glEnable(GL_SCISSOR_TEST);
        else
          gl.glDisable(GL_SCISSOR_TEST);
      }
      if (scissor) gl.glScissor(b.clip.x, b.clip.y, b.clip.w, b.clip.h);
      gl.glBindTexture(GL_TEXTURE_2D, b.texture ? _textures.Texture(b.texture) : _white);
      gl.glDrawArrays(GL_TRIANGLES, b.first, b.count);
      ++_lastDrawCalls;
    }
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glDisable(GL_BLEND);
    gl.glBindVertexArray(0);
  }
  // Deletion waits until the draw calls are issued, because this frame's batches may still name
  // textures released while it was recorded.
  _textures.DeleteReleased();
  _drawing.Clear();
}

} // namespace engine
