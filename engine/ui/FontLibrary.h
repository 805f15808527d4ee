#pragma once
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier): the library's own name

namespace engine {

/// The UI font, opened at the pixel sizes asked for and kept. One face for the whole UI.
class FontLibrary {
public:
  static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  struct Metrics {
    int height = 0;
    int ascent = 0;
    int descent = 0; // positive, below the baseline
    int lineSkip = 0;
  };

  /// Uses another font file from now on (closes the open sizes).
  static void SetPath(std::string path);
  /// The font file in use.
  static const std::string& Path();
  /// The font at a pixel size (clamped to 1..512); null, logged once, if it can't be opened.
  static TTF_Font* At(int pixelSize);
  static Metrics MetricsAt(int pixelSize);
  /// Width in pixels of UTF-8 text at a pixel size; 0 without a font.
  static int Width(std::string_view text, int pixelSize);
  /// Closes every open size.
  static void CloseAll();
};

} // namespace engine
