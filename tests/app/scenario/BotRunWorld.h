#pragma once
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "framework/sdk/AnalyticsSink.h"
#include "game/Base/SingletonBase.h"
#include "game/Players/PlayerData.h"
#include "support/TestWorld.h"

namespace app {

/// A whole run of the app in this process, as `scrapdays --headless --bot` makes one: input, the
/// screen size, singletons and the player record start from nothing, as in a new process, and the run's
/// analytics file is flushed and let go afterwards.
class BotRunWorld : public engine::TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Keys, pointers and pads are process-wide: start from nothing held.
    engine::Input::Reset();
    engine::Screen::Reset();
    game::SingletonBase::ResetQuittingForTests();
    game::PlayerData::ResetForTests();
  }
  void TearDown() override {
    framework::AnalyticsSink::Install(nullptr);
    game::PlayerData::ResetForTests();
    TestWorld::TearDown();
  }
};

} // namespace app
