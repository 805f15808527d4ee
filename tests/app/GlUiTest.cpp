#include "app/RunWiring.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Templates.h"
#include "framework/health/Health.h"
#include "framework/health/HealthBar.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/Players/PlayerData.h"
#include "scenario/BotRunWorld.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace {
// The demo map's first seconds as the app wires them (HUD, quest panel, joystick and its hint)
// with a crowd of hurt zombies around the survivor: their bars and damage numbers over the
// world. Drawn by the software pass and by GL through a camera that looks into the empty sky, so
// that only the UI is on the frames, placed by the game's own camera.
class GlUiTest : public BotRunWorld {
protected:
  void SetUp() override {
    BotRunWorld::SetUp();
    gl = std::make_unique<GlOffscreenTarget>(Screen::Width(), Screen::Height());
    if (!gl->Valid()) GTEST_SKIP() << "no off-screen GL context: " << gl->Failure();
    glRenderer = std::make_unique<GlRenderer>();
    ASSERT_TRUE(glRenderer->Valid());
    wiring = std::make_unique<RunWiring>();
    ASSERT_TRUE(Templates::LoadScene("outskirts"));
    Frames(30);
    SceneObject* player = GetScene().FindByTag("Player");
    ASSERT_NE(player, nullptr);
    const Vec3 centre = player->GetTransform().Position();
    for (int i = 0; i < 40; ++i) {
      SceneObject* o = Templates::Instantiate("enemies/Zombie");
      ASSERT_NE(o, nullptr);
      SpawnedEnemy* e = o->Get<SpawnedEnemy>();
      e->Initialize();
      e->DeSpawn();
      const float angle = static_cast<float>(i) * 2.39996f, radius = 2.5f + 0.5f * std::sqrt(static_cast<float>(i));
      e->Spawn(centre + Vec3(std::cos(angle) * radius, 0, std::sin(angle) * radius), math::Identity);
      crowd.push_back(o->Get<Health>());
    }
    Frames(2);
    for (size_t i = 0; i < crowd.size(); ++i) crowd[i]->Damage(static_cast<float>(3 + i % 7), player, i % 5 == 0);
    Frames(6);
    sky = Build(nlohmann::json{{"name", "Sky"}, {"position", {0, -5000, 0}}, {"components", {{{"type", "Camera"}}}}})
              ->Get<Camera>();
    sky->GetTransform().SetRotation(math::Euler(-90, 0, 0));
  }
  void TearDown() override {
    glRenderer.reset();
    gl.reset();
    Input::Reset();
    BotRunWorld::TearDown();
    wiring.reset();
    PlayerData::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) wiring->Step(*world, 1.0f / 60.0f);
  }

  std::unique_ptr<GlOffscreenTarget> gl;
  std::unique_ptr<GlRenderer> glRenderer;
  std::unique_ptr<RunWiring> wiring;
  std::vector<Health*> crowd;
  Camera* sky = nullptr;
};
} // namespace

TEST_F(GlUiTest, TheHudBarsAndNumbersMatchTheSoftwareUi) {
  int bars = 0;
  for (const HealthBar* b : HealthBar::Live()) bars += b->Visible() ? 1 : 0;
  ASSERT_GT(bars, 10) << "the hurt crowd shows no bars";
  const int w = Screen::Width(), h = Screen::Height();
  OffscreenTarget soft(w, h);
  Renderer software;
  software.Render(soft, *world, sky);
  gl->Bind();
  glRenderer->Render(w, h, *world, sky);
  gl->ReadBack();
  // Pixels the UI covers (they differ from the empty sky) and pixels the two frames disagree on.
  const SDL_Color clear = soft.Pixel(w / 2, h - 2);
  long covered = 0, differing = 0, sum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const SDL_Color a = soft.Pixel(x, y), b = gl->Pixel(x, y);
      if (std::abs(a.r - clear.r) + std::abs(a.g - clear.g) + std::abs(a.b - clear.b) > 30) ++covered;
      const int dr = std::abs(a.r - b.r), dg = std::abs(a.g - b.g), db = std::abs(a.b - b.b);
      sum += dr + dg + db;
      if (dr > 24 || dg > 24 || db > 24) ++differing;
    }
  const double pixels = static_cast<double>(w) * h;
  EXPECT_GT(static_cast<double>(covered) / pixels, 0.05) << "hardly any UI on the frame";
  EXPECT_LT(static_cast<double>(sum) / (3.0 * pixels), 1.0) << differing << " pixels differ";
  EXPECT_LT(static_cast<double>(differing) / pixels, 0.005) << "mean difference " << sum / (3.0 * pixels);
  EXPECT_GE(glRenderer->UiVertices(), static_cast<size_t>(bars) * 12u) << "bars missing from the GL frame";
}
