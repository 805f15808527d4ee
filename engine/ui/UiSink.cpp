#include "engine/ui/UiSink.h"

#include "engine/ui/UiGraphics.h"

namespace engine {

UiSink::~UiSink() = default;

SdlUiSink::SdlUiSink(SDL_Renderer* renderer) : _renderer(renderer), _graphics(UiGraphics::For(renderer)) {
  // Fills and untextured triangles blend with the renderer's draw mode.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlUiSink::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                         int indexCount) {
  SDL_RenderGeometry(_renderer, texture, vertices, count, indices, indexCount);
}

void SdlUiSink::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint) {
  // Cached textures are shared, so their tint is set right before each copy.
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopyF(_renderer, texture, source, &target);
}

void SdlUiSink::Fill(const SDL_FRect& rect, SDL_Color color) {
  SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(_renderer, &rect);
}

void SdlUiSink::SetClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(_renderer, clip); }

} // namespace engine
