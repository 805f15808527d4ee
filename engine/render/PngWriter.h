#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

/// Writes surfaces as PNG files.
class PngWriter {
public:
  /// Any surface format is converted to RGBA first. False (logged) when the file can't be written.
  static bool Write(const std::string& path, const SDL_Surface& surface);
};

} // namespace engine
