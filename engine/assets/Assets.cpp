/*
 * Turns asset paths into parsed JSON read from one root folder. Results, failures included, stay
 * in a cache keyed by path until ClearCache, which also runs the clear functions that the typed
 * caches register. Paths are checked before they are joined to the root, both for loading and for
 * listing.
 */
#include "engine/assets/Assets.h"

#include "engine/core/RegularFile.h"

#include <algorithm>
#include <fcntl.h>

namespace engine {

namespace {
// Scenes are the largest assets, a few hundred kB; nothing honest comes near this.
constexpr size_t MaxAssetBytes = 32 * 1024 * 1024;

std::filesystem::path& RootRef() {
  static std::filesystem::path root =
#ifdef SCRAPDAYS_SOURCE_ASSETS
      SCRAPDAYS_SOURCE_ASSETS;
#else
      "assets";
#endif
  return root;
}
// A file that is missing or not JSON is cached as null, so it is looked for once.
std::map<std::string, std::shared_ptr<const nlohmann::json>>& JsonCache() {
  static std::map<std::string, std::shared_ptr<const nlohmann::json>> c;
  return c;
}
std::vector<void (*)()>& Clears() {
  static std::vector<void (*)()> v;
  return v;
}
} // namespace

void Assets::SetRoot(const std::filesystem::path& root) {
  RootRef() = root;
  // Cache keys don't include the root, so entries from the old one would otherwise answer for the
  // new one.
  ClearCache();
}

const std::filesystem::path& Assets::Root() { return RootRef(); }

bool Assets::IsValidId(std::string_view id) {
  if (id.empty() || id.size() > 128) return false;
  if (id.find("..") != std::string_view::npos) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ' ||
           c == '-';
  });
}

// Checks each part between slashes as an id. "Items/Club" passes as "Items" and "Club"; "/a",
// "a//b" and "a/" fail because each yields an empty part.
bool Assets::IsValidPath(std::string_view path) {
  if (path.empty()) return false;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!IsValidId(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string Assets::FileOf(const std::string& path) { return path + ".json"; }

std::shared_ptr<const nlohmann::json> Assets::LoadJson(const std::string& path, std::string* error) {
  auto& cache = JsonCache();
  if (auto it = cache.find(path); it != cache.end()) {
    // The cache keeps no reason for a failure, so repeated calls get this general text and only
    // the first gets the exact one.
    if (!it->second && error) *error = "missing or not valid JSON";
    return it->second;
  }
  std::shared_ptr<const nlohmann::json> value;
  std::string why;
  if (!IsValidPath(path)) {
    why = "not a valid asset path";
  } else {
    const std::string file = (Root() / FileOf(path)).string();
    const engine::FileText read = engine::ReadRegularFile(AT_FDCWD, file, MaxAssetBytes, true);
    if (read.status == engine::FileText::Status::Missing) {
      why = "file not found";
    } else if (!read.Ok()) {
      why = "file " + read.Reason(MaxAssetBytes);
    } else {
      try {
        // With exceptions turned off, a syntax error comes back as a discarded value instead of a
        // throw.
        auto j = nlohmann::json::parse(read.text, nullptr, false);
        if (j.is_discarded())
          why = "not valid JSON";
        else
          value = std::make_shared<const nlohmann::json>(std::move(j));
      } catch (const std::exception& e) {
        why = std::string("not valid JSON (") + e.what() + ")";
      }
    }
  }
  // On a fresh load that succeeds this empties the caller's text.
  if (error) *error = why;
  return cache.emplace(path, std::move(value)).first->second;
}

std::vector<std::string> Assets::List(const std::string& folder) {
  std::vector<std::string> out;
  std::string f = folder;
  while (!f.empty() && f.back() == '/') f.pop_back();
  // An empty folder name is let through and lists the root itself.
  if (!f.empty() && !IsValidPath(f)) return out;
  // With an error code, a folder that can't be opened gives an empty range and so an empty list.
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(Root() / f, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    out.push_back(e.path().stem().string());
  }
  // Directory iteration has no defined order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

void Assets::RegisterClear(void (*fn)()) { Clears().push_back(fn); }

void Assets::ClearCache() {
  JsonCache().clear();
  for (auto fn : Clears()) fn();
}

} // namespace engine
