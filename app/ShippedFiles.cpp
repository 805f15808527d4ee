/*
 * Picks the assets folder and the font from the request, the installed layout and a fallback, then
 * applies the choice. FindShippedFiles only inspects the disk and returns what it found.
 * UseShippedFiles gathers the process's inputs and changes the global settings, touching neither
 * of them when there is an error.
 */
#include "app/ShippedFiles.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <system_error>

namespace app {

namespace {
constexpr const char* AssetsEnv = "SCRAPDAYS_ASSETS";

std::filesystem::path ExecutableDir() {
  // SDL allocates this string, so it is copied into the path and then released with SDL_free.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir = base;
  SDL_free(base);
  return dir;
}

bool IsDir(const std::filesystem::path& p) {
  // With an error_code the check returns false on a file system error instead of throwing.
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
} // namespace

ShippedFiles FindShippedFiles(const std::string& requested, const std::filesystem::path& exeDir,
                              const std::filesystem::path& sourceAssets) {
  ShippedFiles found;
  const std::filesystem::path share =
      exeDir.empty() ? std::filesystem::path() : exeDir / ".." / "share" / "scrapdays";
  if (!share.empty() && IsFile(share / "fonts" / "DejaVuSans.ttf"))
    found.font = (share / "fonts" / "DejaVuSans.ttf").lexically_normal();
  if (!requested.empty()) {
    found.assets = requested;
    if (!IsDir(found.assets)) found.error = "Assets folder '" + requested + "' does not exist.";
  } else if (!share.empty() && IsDir(share / "assets")) {
    // With exeDir /opt/game/bin, /opt/game/bin/../share/scrapdays/assets becomes
    // /opt/game/share/scrapdays/assets.
    found.assets = (share / "assets").lexically_normal();
  } else {
    found.assets = sourceAssets;
  }
  return found;
}

bool UseShippedFiles(const std::string& requested) {
  std::string asked = requested;
  // The variable counts only when no folder was passed in; an empty value acts like an unset one.
  if (const char* env = std::getenv(AssetsEnv); asked.empty() && env) asked = env;
  ShippedFiles files = FindShippedFiles(asked, ExecutableDir(), Assets::Root());
  if (!files.error.empty()) {
    Log::Error("{0}", files.error);
    return false;
  }
  if (files.assets != Assets::Root()) Assets::SetRoot(files.assets);
  if (!files.font.empty()) FontLibrary::SetPath(files.font.string());
  return true;
}

} // namespace app
