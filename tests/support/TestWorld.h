#pragma once
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

/// A fresh world for one test: fixed seed, a temporary data folder, captured log lines,
/// and helpers to step time and build objects from inline JSON.
class TestWorld : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  void StepSeconds(float s) { world->StepSeconds(s); }
  void StepFrames(int n) { world->StepFrames(n); }
  SceneObject* Build(const nlohmann::json& node, SceneObject* parent = nullptr);
  SceneObject* Build(const std::string& jsonText, SceneObject* parent = nullptr);
  SceneObject* Build(const char* jsonText, SceneObject* parent = nullptr) {
    return Build(std::string(jsonText), parent);
  }
  Scene& GetScene() { return world->GetScene(); }
  template <class T> T* Find() { return world->GetScene().FindFirst<T>(false); }
  /// Files written by the save store since SetUp (relative paths).
  std::vector<std::string> writes;
  std::filesystem::path dataDir;
  std::unique_ptr<LogCapture> log;
  std::unique_ptr<World> world;

private:
  int _writeHook = 0;
};

/// Called between tests to reset process-wide state of higher layers (registered by them).
void RegisterTestReset(void (*fn)());

} // namespace engine
