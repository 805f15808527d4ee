#pragma once
#include "framework/sdk/CaptureAnalyticsSink.h"
#include "game/Base/Namespace.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>
#include <string>

namespace game {

/// A TestWorld for game tests: a capture analytics sink is installed, process-wide game state
/// (player record, sound, haptics, social SDK, URL opener, asset root) starts fresh, and helpers
/// write save files and private asset folders.
class GameTest : public TestWorld {
protected:
  void SetUp() override;

  /// Writes a file under the data folder's "Saves/" (raw text, so that damaged files can be made).
  void WriteSave(const std::string& file, const std::string& text);
  void WriteSave(const std::string& file, const char* text) { WriteSave(file, std::string(text)); }
  void WriteSave(const std::string& file, const nlohmann::json& j) { WriteSave(file, j.dump()); }
  std::string ReadSave(const std::string& file) const;
  bool SaveExists(const std::string& file) const;
  /// Number of writes of "Saves/<file>" since SetUp.
  int WritesOf(const std::string& file) const;

  /// Switches assets to an empty private folder; PutAsset fills it.
  void UseTempAssets();
  void PutAsset(const std::string& path, const nlohmann::json& j);

  CaptureAnalyticsSink* analytics = nullptr;
};

} // namespace game
