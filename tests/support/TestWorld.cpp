/*
 * Gives each test its own data folder, a fixed random seed and a new world, then takes them down.
 * Registered resets run twice per test, before its world exists and after it is gone.
 */
#include "support/TestWorld.h"

#include "engine/core/Rng.h"
#include "engine/scene/Templates.h"
#include "framework/save/SaveStore.h"

#include <atomic>
#include <unistd.h>

namespace engine {

namespace {
// Built on first call, so registering from another file's static initializer works in any
// initialization order.
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> r;
  return r;
}
} // namespace

void RegisterTestReset(void (*fn)()) { Resets().push_back(fn); }

void TestWorld::SetUp() {
  static std::atomic<int> counter{0};
  // The process id separates parallel test processes, the counter successive tests within one.
  dataDir = std::filesystem::temp_directory_path() /
            ("scrapdays-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  framework::SaveStore::SetDataDir(dataDir);
  framework::SaveStore::SetReadOnly(false);
  _writeHook = framework::SaveStore::AddWriteHook([this](const std::string& p, long bytes) {
    if (bytes >= 0) writes.push_back(p);
  });
  Log::SetConsoleEnabled(false);
  log = std::make_unique<LogCapture>();
  Rng::Main().Seed(1234);
  for (auto fn : Resets()) fn();
  world = std::make_unique<World>();
}

void TestWorld::TearDown() {
  // Destroyed first, while the write hook and log capture are still in place.
  world.reset();
  for (auto fn : Resets()) fn();
  framework::SaveStore::RemoveWriteHook(_writeHook);
  log.reset();
  Log::SetConsoleEnabled(true);
  std::error_code ec;
  // With an error code, failed cleanup does not throw.
  std::filesystem::remove_all(dataDir, ec);
}

SceneObject* TestWorld::Build(const nlohmann::json& node, SceneObject* parent) {
  return Templates::Build(node, parent);
}

SceneObject* TestWorld::Build(const std::string& text, SceneObject* parent) {
  return Templates::Build(nlohmann::json::parse(text), parent);
}

} // namespace engine
