/*
 * Keeps one cache of sprite and text textures per renderer, filled as drawing code asks for
 * entries. Release destroys a cache along with its textures, so it has to run while the renderer
 * still exists. Sprites stay for the life of the cache, while text is stamped with the frame
 * number on use and swept by EndFrame. Textures are made in MakeTexture and freed in Destroy,
 * which keeps the stored pixels and the mirror in step with them.
 */
#include "engine/ui/UiGraphics.h"

#include "engine/core/Log.h"
#include "engine/render/RenderHooks.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/SpriteSheet.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {
// Text unused for this many drawn frames is freed; the sweep runs every SweepEvery frames.
constexpr uint64_t TextLifetime = 180;
constexpr uint64_t SweepEvery = 60;

std::vector<std::unique_ptr<UiGraphics>>& All() {
  // Left alive at exit on purpose: by then the renderers (which own the textures) may be gone.
  static auto* all = new std::vector<std::unique_ptr<UiGraphics>>();
  return *all;
}

// A size of 100 passes 16, 32 and 64 and stops at 128, giving class 3, which MakeSprite turns back
// into 16 << 3 = 128. Sizes above 1024 share class 7, so beyond 2048 the texture is stretched.
int SizeClass(float pixelSize) {
  int c = 0;
  for (float s = 16; s < pixelSize && c < 7; s *= 2) ++c;
  return c;
}
} // namespace

UiGraphics& UiGraphics::For(SDL_Renderer* renderer) {
  // Targets tell us before their renderer goes; textures must not outlive it.
  [[maybe_unused]] static const bool releases = (RenderHooks::AddRendererReleaser(&UiGraphics::Release), true);
  for (auto& g : All())
    if (g->_renderer == renderer) return *g;
  // Held by pointer, so references handed out earlier survive growth of the list.
  All().push_back(std::make_unique<UiGraphics>(renderer));
  return *All().back();
}

void UiGraphics::Release(SDL_Renderer* renderer) {
  auto& all = All();
  all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& g) { return g->_renderer == renderer; }), all.end());
}

UiTextureMirror::~UiTextureMirror() = default;

UiGraphics::~UiGraphics() {
  for (auto& [name, sizes] : _sprites)
    for (SDL_Texture* t : sizes) Destroy(t);
  for (auto& [key, e] : _text) Destroy(e.tex.texture);
}

void UiGraphics::Destroy(SDL_Texture* texture) {
  if (!texture) return;
  if (_mirror) _mirror->Forget(texture);
  if (auto it = _pixels.find(texture); it != _pixels.end()) {
    SDL_FreeSurface(it->second);
    _pixels.erase(it);
  }
  SDL_DestroyTexture(texture);
}

const SDL_Surface* UiGraphics::Pixels(SDL_Texture* texture) const {
  auto it = _pixels.find(texture);
  return it == _pixels.end() ? nullptr : it->second;
}

SDL_Texture* UiGraphics::MakeTexture(SDL_Surface* surface) {
  SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, surface);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (tex && _mirror) {
    // A surface that is already RGBA32 is kept itself, and nulling the variable stops the free
    // below. Otherwise the converted copy is kept and the original freed.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == surface) surface = nullptr;
    if (rgba) _pixels[tex] = rgba;
  }
  if (surface) SDL_FreeSurface(surface);
  return tex;
}

size_t UiGraphics::SpriteTextureCount() const {
  size_t n = 0;
  for (auto& [name, sizes] : _sprites)
    n += static_cast<size_t>(std::count_if(sizes.begin(), sizes.end(), [](auto* t) { return t; }));
  return n;
}

SDL_Texture* UiGraphics::MakeSprite(const VectorSprite& sprite, int sizeClass) {
  const float longest = static_cast<float>(16 << sizeClass);
  const float aspect = sprite.size.x / sprite.size.y;
  // A 200 x 100 drawing in class 3 has aspect 2 and becomes 128 x 64. The minimum of 1 keeps a
  // very thin drawing from rounding to zero.
  const int w = std::max(1, static_cast<int>(std::lround(aspect >= 1 ? longest : longest * aspect)));
  const int h = std::max(1, static_cast<int>(std::lround(aspect >= 1 ? longest / aspect : longest)));
  SDL_Surface* surface = sprite.Rasterize(w, h);
  return surface ? MakeTexture(surface) : nullptr;
}

SDL_Texture* UiGraphics::Sprite(std::string_view name, float pixelSize, int copy) {
  auto it = _sprites.find(name);
  if (it == _sprites.end())
    it = _sprites.emplace(std::string(name), std::array<SDL_Texture*, SizeClasses * Copies>{}).first;
  const int c = SizeClass(pixelSize);
  // The copies lie one after another with eight classes each, so class 3 of copy 1 is slot 11.
  const int slot = c + std::clamp(copy, 0, Copies - 1) * SizeClasses;
  if (!it->second[slot]) it->second[slot] = MakeSprite(SpriteSheet::Get(name), c);
  return it->second[slot];
}

uint64_t UiGraphics::TextKey(std::string_view text, int pixelSize) {
  uint64_t h = 1469598103934665603ull; // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return (h ^ static_cast<uint64_t>(pixelSize)) * 1099511628211ull;
}

UiGraphics::TextTexture UiGraphics::Text(uint64_t key, std::string_view text, int pixelSize) {
  auto it = _text.find(key);
  // The key is only a hash, so text and size are compared too before the texture is reused.
  if (it != _text.end() && it->second.pixelSize == pixelSize && it->second.text == text) {
    it->second.lastUsed = _frame;
    return it->second.tex;
  }
  TTF_Font* font = FontLibrary::At(pixelSize);
  if (!font || text.empty()) return {};
  TextEntry entry{{}, std::string(text), pixelSize, _frame};
  // Rendered from the entry's own string, because a string_view need not end in a terminator.
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, entry.text.c_str(), SDL_Color{255, 255, 255, 255})) {
    const int w = s->w, h = s->h;
    entry.tex = {MakeTexture(s), w, h};
  }
  if (it != _text.end()) {
    // Two texts with one hash: the newer one takes the slot.
    Destroy(it->second.tex.texture);
    it->second = std::move(entry);
    return it->second.tex;
  }
  return _text.emplace(key, std::move(entry)).first->second.tex;
}

void UiGraphics::EndFrame() {
  ++_frame;
  if (_frame % SweepEvery != 0) return;
  for (auto it = _text.begin(); it != _text.end();) {
    // Tested only on every 60th frame: text last used in frame 10 is 170 frames old at 180 and
    // stays, then 230 old at 240 and goes.
    if (_frame - it->second.lastUsed > TextLifetime) {
      Destroy(it->second.tex.texture);
      it = _text.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace engine
