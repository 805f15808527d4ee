// Feeds raw bytes to the scene builder as a scene document or a single node: templates are expanded, components made
// and configured from the data, then a few frames are stepped and everything is torn down. A
// damaged node may be refused with log lines, never crash the builder or the frames after it.
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/save/SaveStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace framework;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool setup = [] {
    Log::SetConsoleEnabled(false);
    SaveStore::SetDataDir(std::filesystem::temp_directory_path() / "scrapdays-fuzz-scenes");
    return true;
  }();
  (void)setup;
  const nlohmann::json node = nlohmann::json::parse(data, data + size, nullptr, false);
  if (node.is_discarded()) return 0;
  World world;
  if (node.is_object() && node.contains("objects"))
    Templates::BuildScene(node);
  else
    Templates::Build(node, nullptr);
  world.StepFrames(3);
  return 0;
}
