#pragma once
#include "framework/Namespace.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace framework {

/// One JSON object per file in a folder of the data directory.
/// Writes are atomic: a temporary file of this write's own (created exclusively, never through a
/// link), flushed, fsynced, renamed over the old, then the folder fsynced so that the rename
/// outlives a power loss. Only regular files up to `MaxFileBytes` are read; links are not
/// followed inside a save folder. A file that can't be read or does not parse is logged, moved
/// aside as "<name>.corrupt" (".corrupt.1", ... when older ones are kept) and read as absent.
class SaveStore {
public:
  /// A save is a few kB: anything this large is not one of ours.
  static constexpr size_t MaxFileBytes = 4 * 1024 * 1024;
  /// Damaged copies kept per file; past this the newest replaces the last kept one.
  static constexpr int MaxCorruptCopies = 10;

  /// The data directory every save goes to (the app sets it; tests use a temporary folder).
  static void SetDataDir(const std::filesystem::path& dir);
  static const std::filesystem::path& DataDir();
  /// Read-only while another instance holds the data folder: saves are refused, damaged files
  /// are left where they are, and reads still work.
  static void SetReadOnly(bool readOnly);
  static bool ReadOnly();

  /// A file name inside a folder: no separators, no "..", not empty.
  static bool IsValidName(const std::string& name);

  static bool Save(const std::string& folder, const std::string& file, const nlohmann::json& value);
  static std::optional<nlohmann::json> Load(const std::string& folder, const std::string& file);
  static bool Exists(const std::string& folder, const std::string& file);
  static bool Delete(const std::string& folder, const std::string& file);
  /// Keeps a file that parsed but holds a bad record aside as "<name>.corrupt" (logged).
  static void KeepAsCorrupt(const std::string& folder, const std::string& file);
  /// Removes temporary files that writers killed mid-write left behind (the folder's holder
  /// calls this once it knows no other instance writes there).
  static void RemoveLeftoverTemporaries(const std::string& folder);
  static std::filesystem::path PathOf(const std::string& folder, const std::string& file);

  /// Observers of every write and delete: (relative path, bytes written; -1 for a delete).
  using WriteHook = std::function<void(const std::string& path, long bytes)>;
  static int AddWriteHook(WriteHook hook);
  static void RemoveWriteHook(int id);
  /// Writes since the process started (deletes not counted).
  static long WriteCount();
};

} // namespace framework
