#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class VectorSprite;

/// Told when a texture of the UI is let go, before SDL frees it (and may hand the same address to
/// the next texture): whatever copy of its pixels is kept elsewhere must go with it.
class UiTextureMirror {
public:
  virtual ~UiTextureMirror();
  virtual void Forget(SDL_Texture* texture) = 0;
};

/// The textures the UI made for one renderer: sprites rasterised by size class, and text
/// rendered once per distinct run. Text that has not been drawn for a while is let go.
/// Call Release(renderer) before destroying a renderer.
class UiGraphics {
public:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  explicit UiGraphics(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~UiGraphics();
  UiGraphics(const UiGraphics&) = delete;
  UiGraphics& operator=(const UiGraphics&) = delete;

  /// The textures of a renderer (made on first use).
  static UiGraphics& For(SDL_Renderer* renderer);
  /// Frees the textures of a renderer that is about to be destroyed.
  static void Release(SDL_Renderer* renderer);

  SDL_Renderer* Renderer() const { return _renderer; }
  /// The sprite rasterised for drawing about `pixelSize` pixels along its longer side.
  /// Sizes are rounded up to a power of two, so animated sizes reuse a few textures.
  /// `copy` (0 .. Copies - 1) picks one of separate textures of the same drawing. SDL's software
  /// renderer re-plans (and allocates) whenever one texture alternates between exact-size and
  /// stretched copies or between tints, so users that draw differently keep to their own copy:
  /// the UI takes 0, the stretched parts of sliced panels 1, world billboards 2.
  SDL_Texture* Sprite(std::string_view name, float pixelSize, int copy = 0);
  static constexpr int Copies = 3;
  /// White text at a pixel size (the colour is applied when drawing), cached under `key`
  /// (a hash of text and size that the caller keeps with its text).
  TextTexture Text(uint64_t key, std::string_view text, int pixelSize);
  /// A hash for Text().
  static uint64_t TextKey(std::string_view text, int pixelSize);
  /// Once per drawn frame: lets go of text not drawn for a few seconds.
  void EndFrame();

  /// With a mirror, the RGBA32 pixels of every texture made from now on are kept beside it
  /// (Pixels), and the mirror hears of every texture let go. Null stops both.
  void SetMirror(UiTextureMirror* mirror) { _mirror = mirror; }
  /// The kept pixels of a texture made here (RGBA32), or null.
  const SDL_Surface* Pixels(SDL_Texture* texture) const;

  size_t TextTextureCount() const { return _text.size(); }
  size_t SpriteTextureCount() const;

private:
  static constexpr int SizeClasses = 8; // 16 .. 2048 pixels
  struct TextEntry {
    TextTexture tex;
    std::string text;
    int pixelSize = 0;
    uint64_t lastUsed = 0;
  };
  SDL_Texture* MakeSprite(const VectorSprite& sprite, int sizeClass);
  /// A blended texture of `surface`, which it takes (keeping or freeing it).
  SDL_Texture* MakeTexture(SDL_Surface* surface);
  void Destroy(SDL_Texture* texture);

  SDL_Renderer* _renderer;
  std::map<std::string, std::array<SDL_Texture*, SizeClasses * Copies>, std::less<>> _sprites;
  std::unordered_map<uint64_t, TextEntry> _text;
  uint64_t _frame = 0;
  UiTextureMirror* _mirror = nullptr;
  std::unordered_map<SDL_Texture*, SDL_Surface*> _pixels;
};

} // namespace engine
