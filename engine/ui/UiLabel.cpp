/*
 * Turns rich text into positioned pieces and draws them. Draw builds a key from everything that
 * affects layout and calls Rebuild when it differs from the last one. Rebuild picks the pixel
 * size, LayOut splits the runs into pieces and lines through PlaceRun, Measure finds their sizes,
 * and Rebuild then aligns them. Pieces and lines are shared working state that each LayOut call
 * replaces, and pieces refer to runs by index, so a text change must lead to a rebuild before the
 * next drawing. Layout works in pixels with y down from the rectangle's top-left corner.
 */
#include "engine/ui/UiLabel.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(UiLabel);

namespace {
// Leaves out untouched for an unknown name, so the label keeps its previous alignment after the
// error is reported.
bool ReadAlignment(const std::string& name, TextAlignment& out) {
  static const std::pair<const char*, TextAlignment> names[] = {
      {"TopLeft", TextAlignment::TopLeft},         {"Top", TextAlignment::Top},
      {"TopRight", TextAlignment::TopRight},       {"Left", TextAlignment::Left},
      {"Center", TextAlignment::Center},           {"Right", TextAlignment::Right},
      {"BottomLeft", TextAlignment::BottomLeft},   {"Bottom", TextAlignment::Bottom},
      {"BottomRight", TextAlignment::BottomRight},
  };
  for (auto& [n, a] : names)
    if (name == n) {
      out = a;
      return true;
    }
  return false;
}

// Horizontal and vertical placement of the text block: 0 start, 0.5 centre, 1 end.
Vec2 AlignmentFactors(TextAlignment a) {
  // Depends on the enum listing the alignments row by row, three to a row: BottomLeft is 6, which
  // gives column 0 and row 2, hence factors 0 and 1.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

int ToPixels(float units, float scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }
} // namespace

void UiLabel::Configure(const Config& cfg) {
  UiElement::Configure(cfg);
  std::string text;
  if (cfg.Get("Text", text)) SetText(text);
  cfg.Get("FontSize", FontSize);
  cfg.Get("AutoSize", AutoSize);
  cfg.Get("MinFontSize", MinFontSize);
  cfg.Get("MaxFontSize", MaxFontSize);
  cfg.Get("Color", Color);
  cfg.Get("Wrap", Wrap);
  std::string align;
  if (cfg.Get("Alignment", align) && !ReadAlignment(align, Alignment))
    cfg.Error("Alignment", "unknown alignment \"" + align + "\"");
}

// The version bump is what makes the next Draw lay the text out again. Setting the same text
// returns early and keeps the existing layout.
void UiLabel::SetText(std::string_view text) {
  if (text == _text) return;
  _text.assign(text);
  RichText::Parse(_text, _runs);
  ++_textVersion;
}

void UiLabel::BreakLine() {
  // Spaces at the end of a broken line would push centred and right-aligned text off centre.
  const int line = static_cast<int>(_lines.size()) - 1;
  if (!_pieces.empty() && !_pieces.back().sprite && _pieces.back().line == line) {
    std::string& t = _pieces.back().text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
  }
  _lines.push_back(Line{});
}

// Consecutive words of one run on one line are merged into a single piece, so they are measured
// and drawn as one string.
void UiLabel::AddToLine(size_t runIndex, int pixels, std::string_view text, float width, float& x) {
  Piece* last = _pieces.empty() ? nullptr : &_pieces.back();
  const int line = static_cast<int>(_lines.size()) - 1;
  if (last && !last->sprite && last->run == runIndex && last->line == line) {
    last->text.append(text);
  } else {
    Piece p;
    p.text.assign(text);
    p.pixelSize = pixels;
    p.line = line;
    p.run = runIndex;
    _pieces.push_back(std::move(p));
  }
  // A running sum of separately measured tokens, used only to decide on breaks; Measure sets the
  // final widths from the joined text.
  x += width;
}

void UiLabel::PlaceRun(size_t runIndex, int pixels, float maxWidth, float& x) {
  const RichText::Run& run = _runs[runIndex];
  if (run.kind == RichText::RunKind::Sprite) {
    // Inline sprites are squares as tall as the font at this run's size.
    const float side = static_cast<float>(FontLibrary::MetricsAt(pixels).height);
    // The x > 0 test lets something wider than the whole line stay at its start, where breaking
    // again would only leave an empty line above it.
    if (Wrap && x > 0 && x + side > maxWidth) {
      BreakLine();
      x = 0;
    }
    Piece p;
    p.sprite = true;
    p.text = run.text;
    p.pixelSize = pixels;
    p.line = static_cast<int>(_lines.size()) - 1;
    p.size = {side, side};
    p.run = runIndex;
    _pieces.push_back(std::move(p));
    x += side;
    return;
  }
  const std::string& t = run.text;
  size_t pos = 0;
  while (pos < t.size()) {
    // An explicit newline breaks the line even when Wrap is off.
    if (t[pos] == '\n') {
      BreakLine();
      x = 0;
      ++pos;
      continue;
    }
    // A word with the spaces after it; lines break only before words.
    size_t wordEnd = pos;
    while (wordEnd < t.size() && t[wordEnd] != ' ' && t[wordEnd] != '\n') ++wordEnd;
    // The token always holds at least one character, a leading space included, so the loop moves
    // forward on every pass.
    size_t end = wordEnd;
    while (end < t.size() && t[end] == ' ') ++end;
    const std::string_view word(t.data() + pos, wordEnd - pos);
    const float wordWidth = static_cast<float>(FontLibrary::Width(word, pixels));
    // Only the word must fit; the spaces after it may hang over the edge. With a limit of 100 and
    // x at 60, a word of 38 stays even if its spaces bring x to 104. The next word then breaks the
    // line and BreakLine trims those spaces.
    if (Wrap && x > 0 && x + wordWidth > maxWidth) {
      BreakLine();
      x = 0;
    }
    const std::string_view token(t.data() + pos, end - pos);
    AddToLine(runIndex, pixels, token, static_cast<float>(FontLibrary::Width(token, pixels)), x);
    pos = end;
  }
}

// Widths of whole pieces (kerning across words), line metrics and line tops.
void UiLabel::Measure() {
  const FontLibrary::Metrics base = FontLibrary::MetricsAt(_basePixels);
  for (Line& l : _lines) l = Line{0, 0, 0, 0, 0};
  for (Piece& p : _pieces) {
    const FontLibrary::Metrics m = FontLibrary::MetricsAt(p.pixelSize);
    if (!p.sprite) p.size = {static_cast<float>(FontLibrary::Width(p.text, p.pixelSize)), static_cast<float>(m.height)};
    p.ascent = m.ascent;
    Line& l = _lines[static_cast<size_t>(p.line)];
    p.pos.x = l.width;
    l.width += p.size.x;
    // The largest ascent in the line sets the common baseline on which Rebuild places pieces of
    // different sizes.
    l.ascent = std::max(l.ascent, m.ascent);
    l.descent = std::max(l.descent, m.descent);
    l.skip = std::max(l.skip, m.lineSkip);
  }
  float top = 0;
  for (Line& l : _lines) {
    // No piece fell on this line, as with two newlines in a row; it takes the base font's metrics
    // so that it still has height.
    if (l.skip == 0) l = Line{0, 0, base.ascent, base.descent, base.lineSkip}; // an empty line
    l.top = top;
    top += static_cast<float>(std::max(l.skip, l.ascent + l.descent));
  }
}

Vec2 UiLabel::LayOut(int basePixels, float scale, float maxWidth) {
  _basePixels = basePixels;
  _pieces.clear();
  _lines.clear();
  // Opens the first line, so _lines is never empty and taking its last element below is valid even
  // without runs.
  BreakLine();
  float x = 0;
  for (size_t i = 0; i < _runs.size(); ++i) {
    const RichText::Run& r = _runs[i];
    // An absolute size is in canvas units and ignores basePixels, so auto size does not shrink
    // such runs; other sizes are multiples of the base.
    const int px =
        r.absoluteSize ? ToPixels(r.size, scale) : std::max(1, static_cast<int>(std::lround(basePixels * r.size)));
    PlaceRun(i, px, maxWidth, x);
  }
  Measure();
  Vec2 size{0};
  for (const Line& l : _lines) size.x = std::max(size.x, l.width);
  const Line& last = _lines.back();
  size.y = last.top + static_cast<float>(std::max(last.skip, last.ascent + last.descent));
  return size;
}

void UiLabel::Rebuild(const LayoutKey& key) {
  _built = key;
  _scale = key.scale;
  const float w = static_cast<float>(key.width), h = static_cast<float>(key.height);
  int px = ToPixels(FontSize, key.scale);
  if (AutoSize) {
    // The largest pixel size whose layout fits; the smallest allowed when none does.
    int lo = ToPixels(std::min(MinFontSize, MaxFontSize), key.scale), hi = ToPixels(MaxFontSize, key.scale);
    // The midpoint rounds up so that lo = mid always makes progress: with 20 and 21 left it tries
    // 21, whereas rounding down would retry 20 forever. The half pixel of slack absorbs the
    // rounding of the rectangle's size.
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      const Vec2 s = LayOut(mid, key.scale, w);
      if (s.x <= w + 0.5f && s.y <= h + 0.5f)
        lo = mid;
      else
        hi = mid - 1;
    }
    px = lo;
  }
  // Needed even after the search, because the last size tried there may not be the one chosen and
  // its pieces would remain.
  _textSize = LayOut(px, key.scale, w);
  const Vec2 f = AlignmentFactors(Alignment);
  // Text taller than the rectangle gives a negative value here, so centred text spills equally
  // above and below: height 100 and text 140 give -20.
  const float blockTop = (h - _textSize.y) * f.y;
  for (Piece& p : _pieces) {
    const Line& l = _lines[static_cast<size_t>(p.line)];
    p.pos.x += (w - l.width) * f.x;
    // Lowers smaller pieces to the shared baseline: an ascent of 20 in a line whose ascent is 30
    // starts 10 pixels further down.
    p.pos.y = blockTop + l.top + static_cast<float>(l.ascent - p.ascent);
    if (!p.sprite) p.key = UiGraphics::TextKey(p.text, p.pixelSize);
  }
}

// A run's own colour replaces the label's, but the alphas multiply: 0.5 in both gives 0.25.
// Sprites keep their own colours and take just the alpha.
Vec4 UiLabel::PieceColor(const Piece& p) const {
  const RichText::Run& run = _runs[p.run];
  if (p.sprite) return {1, 1, 1, Color.a * StateTint.a};
  Vec4 c = run.hasColor ? Vec4(Vec3(run.color), run.color.a * Color.a) : Color;
  return c * StateTint;
}

void UiLabel::Draw(UiDrawContext& ctx) {
  UiRect* rect = Rect();
  if (!rect || _runs.empty()) return;
  const UiBox& box = rect->Rect();
  const Vec2 tl = ctx.ToPixels({box.min.x, box.max.y});
  const Vec2 br = ctx.ToPixels({box.max.x, box.min.y});
  // Position and colour are left out on purpose: pieces are relative to the corner and colours are
  // worked out at drawing time, so moving or tinting a label costs no new layout. The text version
  // starts at 1 here and at 0 in _built, so the first Draw always rebuilds.
  LayoutKey key{_textVersion,
                FontSize,
                MinFontSize,
                MaxFontSize,
                ctx.Scale(),
                static_cast<int>(std::lround(br.x - tl.x)),
                static_cast<int>(std::lround(br.y - tl.y)),
                AutoSize,
                Wrap,
                Alignment};
  if (!(key == _built)) Rebuild(key);
  // Whole pixels keep glyph edges crisp.
  const Vec2 origin{std::round(tl.x), std::round(tl.y)};
  UiGraphics& g = ctx.Graphics();
  for (const Piece& p : _pieces) {
    // Centring can leave half pixels in a piece's position, so it is rounded as well as the
    // origin.
    const Vec2 at = origin + glm::round(p.pos);
    if (p.sprite) {
      ctx.CopyPixels(g.Sprite(p.text, p.size.y), {at.x, at.y, p.size.x, p.size.y}, PieceColor(p));
      continue;
    }
    const UiGraphics::TextTexture t = g.Text(p.key, p.text, p.pixelSize);
    ctx.CopyPixels(t.texture, {at.x, at.y, static_cast<float>(t.width), static_cast<float>(t.height)}, PieceColor(p));
  }
}

} // namespace engine
