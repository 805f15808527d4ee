#pragma once
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The markup of UI labels. Understood tags: <sprite name="Icon">, <size=N%> (relative),
/// <size=N> (canvas units), <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, </size>, </color>
/// and <br>. Tags nest; a tag that is not understood stays in the text as written, and a close
/// tag without its opener is dropped.
class RichText {
public:
  enum class RunKind { Text, Sprite };

  /// A stretch of text in one style, or one inline sprite.
  struct Run {
    RunKind kind = RunKind::Text;
    /// UTF-8 text, or the sprite's name.
    std::string text;
    /// Factor of the label's font size, or canvas units when `absoluteSize`.
    float size = 1;
    bool absoluteSize = false;
    /// Colour from a <color> tag; without one the label's own colour applies.
    bool hasColor = false;
    Vec4 color{1};

    bool SameStyle(const Run& o) const {
      return size == o.size && absoluteSize == o.absoluteSize && hasColor == o.hasColor && color == o.color;
    }
  };

  /// Parses `markup` into `out` (cleared first; its capacity is reused).
  static void Parse(std::string_view markup, std::vector<Run>& out);
  static std::vector<Run> Parse(std::string_view markup);
  /// "#RGB", "#RRGGBB", "#RRGGBBAA" or one of the names white, black, red, green, blue, yellow,
  /// orange, purple, grey/gray; quotes around the value are allowed.
  static bool ParseColor(std::string_view value, Vec4& out);
  /// The text without its tags; sprites are left out.
  static std::string PlainText(std::string_view markup);
};

} // namespace engine
