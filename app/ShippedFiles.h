#pragma once
#include "app/Namespace.h"

#include <filesystem>
#include <string>

namespace app {

/// Where the game's read-only files are found: the assets folder and the UI font. An installed
/// game keeps them in <prefix>/share/scrapdays beside <prefix>/bin; a build-tree run reads the
/// source tree's assets and the system font.
struct ShippedFiles {
  std::filesystem::path assets;
  /// Empty: the font library's own default.
  std::filesystem::path font;
  /// Set when the assets folder asked for is not there; nothing else is then.
  std::string error;
};

/// Chooses the folders, first match wins: `requested` (the --assets option, else the
/// SCRAPDAYS_ASSETS environment variable); <exeDir>/../share/scrapdays/assets when it exists;
/// `sourceAssets`. The font is <exeDir>/../share/scrapdays/fonts/DejaVuSans.ttf when it exists.
ShippedFiles FindShippedFiles(const std::string& requested, const std::filesystem::path& exeDir,
                              const std::filesystem::path& sourceAssets);

/// Finds the files for this process (its executable's folder, the environment) and points the
/// assets and the font library at them. False, with an error logged, when the assets folder asked
/// for is missing.
bool UseShippedFiles(const std::string& requested);

} // namespace app
