/*
 * Chooses the folder for the run's data and creates it. Resolving only builds a path and touches
 * no disk; EnsureDataDir then makes the folder.
 */
#include "app/DataDir.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace app {

namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // An unset variable reads the same as an empty one, and an empty path is not absolute, so both
  // fall through to the next choice.
  return v ? std::string(v) : std::string();
}
} // namespace

std::filesystem::path ResolveDataDir(const std::string& requested) {
  if (!requested.empty()) return requested;
  // Only an absolute XDG path counts, as the base directory rules ask.
  if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "scrapdays";
  if (std::string home = Env("HOME"); !home.empty())
    return std::filesystem::path(home) / ".local" / "share" / "scrapdays";
  return "scrapdays-data";
}

bool EnsureDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  // Makes missing parents too; a folder that already exists is no error.
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    Log::Error("Data folder '{0}' could not be created: {1}", dir.string(), ec.message());
    return false;
  }
  return true;
}

} // namespace app
