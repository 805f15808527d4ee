#pragma once
#include "engine/ui/RichText.h"
#include "engine/ui/UiElement.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Rich text (see RichText) inside its rectangle, drawn with the UI font. The layout and the
/// text textures are rebuilt only when the text, the size or the rectangle's pixel size change.
/// Labels let taps through to what lies beneath unless RaycastTarget is set.
class UiLabel : public UiElement {
  SCRAPDAYS_COMPONENT(UiLabel)
public:
  /// Font size in canvas units (about the height of capitals plus descenders).
  float FontSize = 36;
  /// Uses the largest size from MinFontSize to MaxFontSize at which the text fits its rectangle.
  bool AutoSize = false;
  /// Smallest auto size, canvas units.
  float MinFontSize = 18;
  /// Largest auto size, canvas units.
  float MaxFontSize = 72;
  /// Colour of text without a <color> tag; its alpha fades all of the text.
  Vec4 Color{1};
  /// Where the block of text sits in the rectangle.
  TextAlignment Alignment = TextAlignment::TopLeft;
  /// Breaks lines at spaces to stay within the rectangle's width.
  bool Wrap = true;

  UiLabel() { RaycastTarget = false; }
  void Configure(const Config& cfg) override;
  void Draw(UiDrawContext& ctx) override;

  void SetText(std::string_view text);
  const std::string& Text() const { return _text; }
  const std::vector<RichText::Run>& Runs() const { return _runs; }
  /// Font size the last layout used (after auto size), canvas units; 0 before the first draw.
  float ResolvedFontSize() const { return _scale > 0 ? static_cast<float>(_basePixels) / _scale : 0.0f; }
  /// Size of the laid-out text in pixels, as of the last draw.
  Vec2 TextPixelSize() const { return _textSize; }

private:
  struct Piece {
    bool sprite = false;
    std::string text; // the text, or the sprite's name
    int pixelSize = 0;
    int line = 0;
    Vec2 pos{0}; // pixels from the rectangle's top-left corner
    Vec2 size{0};
    int ascent = 0;
    size_t run = 0;
    uint64_t key = 0;
  };
  struct Line {
    float width = 0;
    float top = 0;
    int ascent = 0;
    int descent = 0;
    int skip = 0;
  };
  struct LayoutKey {
    uint64_t textVersion = 0;
    float fontSize = 0, minSize = 0, maxSize = 0, scale = 0;
    int width = -1, height = -1;
    bool autoSize = false, wrap = false;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool operator==(const LayoutKey&) const = default;
  };

  void Rebuild(const LayoutKey& key);
  Vec2 LayOut(int basePixels, float scale, float maxWidth);
  void PlaceRun(size_t runIndex, int pixels, float maxWidth, float& x);
  void AddToLine(size_t runIndex, int pixels, std::string_view text, float width, float& x);
  void BreakLine();
  void Measure();
  Vec4 PieceColor(const Piece& p) const;

  std::string _text;
  uint64_t _textVersion = 1;
  std::vector<RichText::Run> _runs;
  std::vector<Piece> _pieces;
  std::vector<Line> _lines;
  LayoutKey _built;
  int _basePixels = 0;
  float _scale = 0;
  Vec2 _textSize{0};
};

} // namespace engine
