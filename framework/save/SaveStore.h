#pragma once
#include "framework/Namespace.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace framework {

/// One JSON object per file in a folder of the data directory.
/// Writes are atomic: a temporary file in the same folder, flushed, fsynced, renamed over the old.
/// A file that does not parse is logged, renamed to "<name>.corrupt" and read as absent.
class SaveStore {
public:
  /// The data directory every save goes to (the app sets it; tests use a temporary folder).
  static void SetDataDir(const std::filesystem::path& dir);
  static const std::filesystem::path& DataDir();

  /// A file name inside a folder: no separators, no "..", not empty.
  static bool IsValidName(const std::string& name);

  static bool Save(const std::string& folder, const std::string& file, const nlohmann::json& value);
  static std::optional<nlohmann::json> Load(const std::string& folder, const std::string& file);
  static bool Exists(const std::string& folder, const std::string& file);
  static bool Delete(const std::string& folder, const std::string& file);
  /// Keeps a file that parsed but holds a bad record aside as "<name>.corrupt" (logged).
  static void KeepAsCorrupt(const std::string& folder, const std::string& file);
  static std::filesystem::path PathOf(const std::string& folder, const std::string& file);

  /// Observers of every write and delete: (relative path, bytes written; -1 for a delete).
  using WriteHook = std::function<void(const std::string& path, long bytes)>;
  static int AddWriteHook(WriteHook hook);
  static void RemoveWriteHook(int id);
  /// Writes since the process started (deletes not counted).
  static long WriteCount();
};

} // namespace framework
