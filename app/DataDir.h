#pragma once
#include "app/Namespace.h"

#include <filesystem>
#include <string>

namespace app {

/// The folder saves go to: `requested` when given, else $XDG_DATA_HOME/scrapdays, else
/// ~/.local/share/scrapdays (the working folder's "scrapdays-data" when there is no home).
std::filesystem::path ResolveDataDir(const std::string& requested);
/// Creates the folder when missing; false (logged) when it can't be made.
bool EnsureDataDir(const std::filesystem::path& dir);

} // namespace app
