#pragma once

namespace engine {

/// Size of the game's screen in window pixels. The app keeps it up to date with the window;
/// headless runs keep the default portrait size so that views and visibility match a window.
class Screen {
public:
  static constexpr int DefaultWidth = 540;
  static constexpr int DefaultHeight = 960;

  static int Width() { return _width; }
  static int Height() { return _height; }
  /// Sizes below one pixel are raised to one.
  static void SetSize(int width, int height);
  static void Reset() { SetSize(DefaultWidth, DefaultHeight); }

private:
  static inline int _width = DefaultWidth;
  static inline int _height = DefaultHeight;
};

} // namespace engine
