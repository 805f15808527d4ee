/*
 * Checks the start of the game: the social SDK comes up, the stored sound and vibration switches
 * are applied after a short real-time wait, and one frame later Load is raised. A local social
 * service counts the calls it gets, and a watcher on the event bus records each Load and whether
 * the player was active at that moment. The service has to be installed and set up before the
 * start scene is built, because building it already contacts the SDK.
 */
#include "game/Managers/Bootstrapper.h"

#include "../GameTest.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Templates.h"
#include "framework/audio/Audio.h"
#include "framework/audio/Haptics.h"
#include "framework/sdk/LocalSocialService.h"
#include "framework/sdk/UrlOpener.h"
#include "game/Base/GameEvent.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
struct LoadWatcher : EventListener<GameEvent> {
  int loads = 0;
  // Starts as true so that a Load that never came, or came with no player set, cannot pass for one
  // with the player switched off.
  bool playerActiveDuringLoad = true;
  SceneObject* player = nullptr;
  LoadWatcher() { EventBus<GameEvent>::Add(this); }
  ~LoadWatcher() override { EventBus<GameEvent>::Remove(this); }
  void OnEvent(const GameEvent& e) override {
    if (e.EventName != "Load") return;
    ++loads;
    if (player) playerActiveDuringLoad = player->ActiveSelf();
  }
};

class BootstrapperTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    auto s = std::make_unique<LocalSocialService>();
    // The raw pointer is kept because ownership moves to SocialService on the next line; the tests
    // use it to steer and question the service.
    social = s.get();
    SocialService::Install(std::move(s));
  }
  // The manager and the player are built before the bootstrapper, and the watcher knows the player
  // by then, so the first Load finds all of them in place.
  void BuildStartScene() {
    Build(R"({"name": "GameplayManager", "components": [{"type": "GameplayManager"}]})");
    watcher.player = Build(R"({"name": "Player", "tag": "Player", "components": [{"type": "Character"}]})");
    boot = Build(R"({"name": "Boot", "components": [{"type": "Bootstrapper"}]})")->Get<Bootstrapper>();
  }
  LocalSocialService* social = nullptr;
  Bootstrapper* boot = nullptr;
  LoadWatcher watcher;
};
} // namespace

TEST_F(BootstrapperTest, StartsTheGameAfterTheRealTimeWaitAndOneFrame) {
  // A different rate is set first, so that the 60 seen below must come from the bootstrapper.
  Time::SetTargetFrameRate(30);
  WriteSave("PlayerData.playerData", nlohmann::json{{"MusicOn", false}, {"SoundOn", true}, {"VibrationOn", false}});
  BuildStartScene();
  EXPECT_EQ(Time::TargetFrameRate(), 60);
  EXPECT_EQ(social->InitializeCalls(), 1);
  EXPECT_EQ(social->Activations(), 1); // the completion callback found the SDK up
  EXPECT_TRUE(social->HasGameShownCallback());

  Time::SetScale(0); // the wait is real time: a paused game still starts
  // 0.18 s is just short of the 0.2 s wait, so neither the settings nor the game may have started.
  StepSeconds(0.18f);
  EXPECT_EQ(watcher.loads, 0);
  EXPECT_FALSE(Audio::Main().MusicMuted());
  StepFrames(1); // 0.2 s have passed: the settings apply now, the game starts one frame later
  EXPECT_TRUE(Audio::Main().MusicMuted());
  EXPECT_FALSE(Haptics::Main().Enabled());
  EXPECT_EQ(watcher.loads, 0);
  StepFrames(1);
  EXPECT_EQ(watcher.loads, 1);
  // The player is switched off while Load is handled and back on once it is over.
  EXPECT_FALSE(watcher.playerActiveDuringLoad);
  EXPECT_TRUE(watcher.player->ActiveSelf());
  EXPECT_EQ(Haptics::Main().PulsesPlayed(), 0);
}

TEST_F(BootstrapperTest, AFailedSdkStartIsOneLineAndTheGameGoesOn) {
  // Has to be set before the scene is built, since the SDK is started during that build.
  social->SetInitSucceeds(false);
  BuildStartScene();
  EXPECT_EQ(log->Count(LogLevel::Warning, "social SDK"), 1);
  EXPECT_EQ(social->Activations(), 0);
  StepSeconds(0.3f);
  EXPECT_EQ(watcher.loads, 1);
}

TEST_F(BootstrapperTest, AnSdkAlreadyUpIsOnlyToldOfTheActivation) {
  // This call is the one counted below; a bootstrapper that initialized again would make it 2.
  social->Initialize(nullptr, nullptr);
  BuildStartScene();
  EXPECT_EQ(social->InitializeCalls(), 1);
  EXPECT_EQ(social->Activations(), 1);
}

TEST_F(BootstrapperTest, TheSdkHidingTheGameStopsTime) {
  BuildStartScene();
  social->ShowGame(false);
  EXPECT_EQ(Time::Scale(), 0);
  social->ShowGame(true);
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(BootstrapperTest, PauseDoesNothingAndResumeReportsAnActivation) {
  BuildStartScene();
  // Compared with the count before, since the start itself has already reported an activation.
  const int before = social->Activations();
  world->SendPause(true);
  EXPECT_EQ(social->Activations(), before);
  world->SendPause(false);
  EXPECT_EQ(social->Activations(), before + 1);
}

TEST_F(BootstrapperTest, ResumeRetriesAnSdkThatFailedWithoutTheHideCallback) {
  social->SetInitSucceeds(false);
  BuildStartScene();
  // The first attempt failed while the scene was built; resuming makes the second, and only that
  // one leads to an activation.
  social->SetInitSucceeds(true);
  world->SendPause(false);
  EXPECT_EQ(social->InitializeCalls(), 2);
  EXPECT_EQ(social->Activations(), 1);
}

TEST_F(BootstrapperTest, RegainingFocusReappliesTheStoredSwitchesWithoutAPulse) {
  BuildStartScene();
  StepSeconds(0.3f);
  // The record is changed without applying it, and haptics are put in the opposite state, so the
  // checks show who applies the values: losing focus does not, regaining it does.
  PlayerData::Instance().SoundOn = false;
  PlayerData::Instance().VibrationOn = true;
  Haptics::Main().SetEnabled(false);
  world->SendFocus(false);
  EXPECT_FALSE(Audio::Main().SfxMuted());
  world->SendFocus(true);
  EXPECT_TRUE(Audio::Main().SfxMuted());
  EXPECT_TRUE(Audio::Main().ControllersMuted());
  EXPECT_TRUE(Haptics::Main().Enabled());
  EXPECT_EQ(Haptics::Main().PulsesPlayed(), 0);
}

TEST_F(BootstrapperTest, AConsentButtonRecordsConsentOnceSavesAndStartsAgain) {
  BuildStartScene();
  StepSeconds(0.3f);
  ASSERT_EQ(watcher.loads, 1);
  // The start has already written saves, so only the difference counts.
  const int writesBefore = WritesOf("PlayerData.playerData");
  boot->PrivacyAndTermsAccepted(true);
  EXPECT_TRUE(PlayerData::Instance().PrivacyAndTermsAccepted);
  // One frame is enough for the second Load: the 0.2 s wait is not repeated.
  StepFrames(1);
  EXPECT_EQ(watcher.loads, 2);
  // Saves are written with a delay, so the test waits before counting them.
  StepSeconds(0.6f);
  EXPECT_EQ(WritesOf("PlayerData.playerData"), writesBefore + 1);
  EXPECT_EQ(nlohmann::json::parse(ReadSave("PlayerData.playerData"))["PrivacyAndTermsAccepted"], true);

  boot->PrivacyAndTermsAccepted(true); // already recorded: nothing more to save
  StepSeconds(0.6f);
  EXPECT_EQ(WritesOf("PlayerData.playerData"), writesBefore + 1);
}

TEST_F(BootstrapperTest, ShowPrivacyOpensOnlyAnHttpsAddress) {
  Bootstrapper::ShowPrivacy();
  ASSERT_EQ(UrlOpener::Opened().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(UrlOpener::Opened()[0].rfind("https://", 0), 0u);

  UseTempAssets();
  // Among these are other schemes, an https address with no host and one with a space: each must
  // log one error and open nothing.
  for (const char* bad : {"http://example.com/privacy", "javascript:alert(1)", "file:///etc/passwd", "https://",
                          "https://host/a b", ""}) {
    UrlOpener::Reset();
    log->Clear();
    PutAsset("settings", {{"privacyPolicyUrl", bad}});
    Bootstrapper::ShowPrivacy();
    EXPECT_TRUE(UrlOpener::Opened().empty()) << bad;
    EXPECT_EQ(log->Count(LogLevel::Error, "settings.json"), 1) << bad;
  }
  // With the key absent altogether, the error names the key.
  PutAsset("settings", nlohmann::json::object());
  log->Clear();
  Bootstrapper::ShowPrivacy();
  EXPECT_EQ(log->Count(LogLevel::Error, "privacyPolicyUrl"), 1);
}

TEST_F(BootstrapperTest, TheShippedStartupSceneStartsTheGame) {
  ASSERT_TRUE(Templates::LoadScene("startup"));
  // Set before any time passes, or the watcher would have no player to look at when Load arrives.
  watcher.player = GetScene().Find("Player");
  StepSeconds(0.3f);
  EXPECT_EQ(watcher.loads, 1);
  EXPECT_FALSE(watcher.playerActiveDuringLoad);
  EXPECT_TRUE(SaveExists("PlayerData.playerData"));
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
