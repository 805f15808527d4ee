#pragma once
#include "engine/core/Log.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Read-only data assets: JSON files under the assets folder, addressed by path without the
/// extension ("Items/Weapons/Club" is assets/Items/Weapons/Club.json).
class Assets {
public:
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  /// An id that came from outside (a save file): letters, digits, '_', ' ' and '-' only.
  static bool IsValidId(std::string_view id);
  /// A path of valid ids separated by '/'.
  static bool IsValidPath(std::string_view path);

  /// Parsed JSON of an asset (cached), or nothing with a reason in `error`.
  static std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path, std::string* error = nullptr);
  /// Asset names (without extension) in a folder, in file-name order.
  static std::vector<std::string> List(const std::string& folder);

  /// A typed asset, parsed once by `T::FromAsset(json, name, out, error)` and cached.
  /// Problems are logged with the file name; the result is then null.
  /// Holders share the asset with the cache: emptying the cache never takes it from under them.
  template <class T> static std::shared_ptr<const T> Load(const std::string& path) {
    auto& cache = TypedCache<T>();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string error;
    std::shared_ptr<const nlohmann::json> j = LoadJson(path, &error);
    std::shared_ptr<T> value;
    if (j) {
      auto v = std::make_shared<T>();
      std::string name = path.substr(path.find_last_of('/') + 1);
      // A reader that meets a value of the wrong type may throw: that is a bad asset, not a crash.
      try {
        if (T::FromAsset(*j, name, *v, error)) value = std::move(v);
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    if (!value) Log::Error("Asset '{0}' could not be loaded: {1}", FileOf(path), error);
    return cache.emplace(path, std::move(value)).first->second;
  }
  /// Every asset of a folder that loads, in file-name order.
  template <class T> static std::vector<std::shared_ptr<const T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<const T>> out;
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (auto& name : List(folder))
      if (auto t = Load<T>(prefix + name)) out.push_back(std::move(t));
    return out;
  }
  static void ClearCache();
  static std::string FileOf(const std::string& path);

private:
  template <class T> static std::map<std::string, std::shared_ptr<const T>>& TypedCache() {
    static std::map<std::string, std::shared_ptr<const T>> c;
    static bool registered = (RegisterClear([] { c.clear(); }), true);
    (void)registered;
    return c;
  }
  static void RegisterClear(void (*fn)());
};

} // namespace engine
