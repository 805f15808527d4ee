/*
 * Checks how the player record is created, loaded, changed, saved and reset, and which events each
 * step raises. The first PlayerData::Instance() call reads the save file or makes a new player, so
 * a test that needs a given file writes it before that call. Tests then change the record, step
 * the game clock past the half-second save delay, and compare the file's content or its number of
 * writes. Event order is checked with a recorder that listens to two buses at once.
 */
#include "game/Players/PlayerData.h"

#include "../GameTest.h"
#include "engine/core/EventBus.h"
#include "game/Base/GameEvent.h"
#include "game/Players/PlayerDataEvent.h"

#include <fstream>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Also the text looked for in the error log, and the base of the ".corrupt" name a damaged file is
// kept under.
const std::string File = "PlayerData.playerData";

/// Records named and player-data events in the order they arrive.
struct Sequence : EventListener<GameEvent>, EventListener<PlayerDataEvent> {
  // One list for both kinds of event, so that their order relative to each other can be checked.
  std::vector<std::string> seen;
  Sequence() {
    EventBus<GameEvent>::Add(this);
    EventBus<PlayerDataEvent>::Add(this);
  }
  ~Sequence() override {
    EventBus<GameEvent>::Remove(this);
    EventBus<PlayerDataEvent>::Remove(this);
  }
  void OnEvent(const GameEvent& e) override { seen.emplace_back(e.EventName); }
  void OnEvent(const PlayerDataEvent& e) override {
    // The type is written as its number: in these tests 0 follows a load, 1 a gate payment and 2 a
    // weapon upgrade. Reordering the enum changes the expected strings.
    seen.push_back("PlayerDataEvent:" + std::to_string(static_cast<int>(e.EventType)));
  }
};

class PlayerDataTest : public GameTest {
protected:
  // Reads and parses the file anew on each call. Broken text makes parse throw, which fails the
  // test.
  nlohmann::json FileJson() const { return nlohmann::json::parse(ReadSave(File)); }
};
} // namespace

TEST_F(PlayerDataTest, FirstStartMakesANewPlayerAndWritesTheFileAtOnce) {
  PlayerData& p = PlayerData::Instance();
  EXPECT_TRUE(SaveExists(File));
  // No game time has passed, so this write did not go through the save delay.
  EXPECT_EQ(WritesOf(File), 1);
  EXPECT_EQ(p.UnclockedWeapons, (std::vector<std::string>{"Club", "Pistol_Eagle"}));
  EXPECT_EQ(p.TutorialStage, 0);
  EXPECT_EQ(p.Day, 1);
  EXPECT_TRUE(p.MusicOn && p.SoundOn && p.VibrationOn);
  EXPECT_TRUE(p.WeaponsLevels.empty());
  EXPECT_TRUE(p.ProgressGatesInfos.empty());
  EXPECT_EQ(FileJson()["UnclockedWeapons"], (nlohmann::json{"Club", "Pistol_Eagle"}));
  // The kill count is left out of the file, so neither a new process nor a reload can get it from
  // there.
  EXPECT_FALSE(FileJson().contains("KillsCountPerDay"));
}

TEST_F(PlayerDataTest, MissingListsTakeTheirDefaults) {
  WriteSave(File, nlohmann::json{{"Day", 4}, {"TutorialStage", 5}});
  PlayerData& p = PlayerData::Instance();
  EXPECT_EQ(p.Day, 4);
  EXPECT_EQ(p.TutorialStage, 5);
  EXPECT_EQ(p.UnclockedWeapons, (std::vector<std::string>{"Club", "Pistol_Eagle"}));
  EXPECT_TRUE(p.WeaponsLevels.empty());
  EXPECT_TRUE(p.ProgressGatesInfos.empty());
  // Filling in defaults while loading does not write the file back.
  EXPECT_EQ(WritesOf(File), 0);
}

TEST_F(PlayerDataTest, RecordRoundTripsThroughTheFile) {
  PlayerData& p = PlayerData::Instance();
  p.TutorialStage = 3;
  p.Day = 7;
  p.MusicOn = false;
  p.Rated = true;
  p.RateUsAttempts = 2;
  const UtcTime shown{std::chrono::milliseconds{1714566600250}};
  p.RateUsLastTime = shown;
  p.PrivacyAndTermsAccepted = true;
  p.AddUnlockedWeapons("Machete");
  p.UpgradeWeapon("Club");
  // The payment has to come first: opening a gate that has no payment record does nothing.
  p.SpendMoneyOnProgressionGate(2, 40);
  p.SetProgressionGateOpened(2);
  p.LastCampId = 3;
  p.KillsCountPerDay = 9;
  p.Save(false);
  // Save(false) only asks for a write; 0.6 s carries the clock past the half-second delay.
  StepSeconds(0.6f);
  EXPECT_EQ(FileJson()["LastCampId"], 3);
  EXPECT_EQ(FileJson()["RateUsLastTime"], "2024-05-01T12:30:00.250Z");

  PlayerData::ResetForTests(); // a new process; `p` is gone
  PlayerData& q = PlayerData::Instance();
  EXPECT_EQ(q.TutorialStage, 3);
  EXPECT_EQ(q.Day, 7);
  EXPECT_FALSE(q.MusicOn);
  EXPECT_TRUE(q.Rated && q.PrivacyAndTermsAccepted);
  EXPECT_EQ(q.RateUsAttempts, 2);
  EXPECT_EQ(q.RateUsLastTime, shown);
  EXPECT_EQ(q.UnclockedWeapons, (std::vector<std::string>{"Club", "Pistol_Eagle", "Machete"}));
  ASSERT_EQ(q.WeaponsLevels.size(), 1u);
  // A weapon without a record counts as level 1, so a single upgrade stores level 2.
  EXPECT_EQ(q.WeaponsLevels[0], WeaponsLevelInfo("Club", 2));
  ASSERT_EQ(q.ProgressGatesInfos.size(), 1u);
  EXPECT_EQ(q.ProgressGatesInfos[0], (ProgressGatesInfo{2, 40, true}));
  EXPECT_EQ(q.LastCampId, 0); // written, never read back
  EXPECT_EQ(q.KillsCountPerDay, 0);
}

TEST_F(PlayerDataTest, GetWeaponInfoAddsALevelOneRecordOnceAndAsksNoSave) {
  PlayerData& p = PlayerData::Instance();
  const int writes = WritesOf(File);
  WeaponsLevelInfo& a = p.GetWeaponInfo("Revolver");
  EXPECT_EQ(a.Level, 1);
  p.GetWeaponInfo("SMG");
  WeaponsLevelInfo& again = p.GetWeaponInfo("Revolver");
  // The first reference must still be valid after the "SMG" record was added, so the list may not
  // move its entries as it grows.
  EXPECT_EQ(&a, &again);
  EXPECT_EQ(p.WeaponsLevels.size(), 2u);
  EXPECT_EQ(p.GetWeaponLevel("Axe"), 1);
  EXPECT_EQ(p.WeaponsLevels.size(), 2u); // a plain level lookup adds nothing
  StepSeconds(1);
  EXPECT_EQ(WritesOf(File), writes);
}

TEST_F(PlayerDataTest, UpgradeOfAnUnseenWeaponReturnsTwoAndRaisesSaveThenLevelBought) {
  PlayerData& p = PlayerData::Instance();
  Sequence seq;
  EXPECT_EQ(p.UpgradeWeapon("Axe"), 2);
  EXPECT_EQ(seq.seen, (std::vector<std::string>{"Save", "PlayerDataEvent:2"}));
  EXPECT_EQ(p.UpgradeWeapon("Axe"), 3);
}

// Each payment raises two events, "Save" and then the gate event, so three payments give six. Gate
// 1 adds up to 30 + 20 = 50, and asking about the unpaid gate 9 returns 0 without adding a record.
TEST_F(PlayerDataTest, GatePaymentsAddUpAndRaiseSaveThenTheGateEvent) {
  PlayerData& p = PlayerData::Instance();
  Sequence seq;
  p.SpendMoneyOnProgressionGate(1, 30);
  p.SpendMoneyOnProgressionGate(1, 20);
  p.SpendMoneyOnProgressionGate(5, 1);
  EXPECT_EQ(p.MoneySpentOnProgressionGate(1), 50);
  EXPECT_EQ(p.MoneySpentOnProgressionGate(5), 1);
  EXPECT_EQ(p.MoneySpentOnProgressionGate(9), 0);
  EXPECT_EQ(p.ProgressGatesInfos.size(), 2u);
  EXPECT_EQ(seq.seen.size(), 6u);
  EXPECT_EQ(seq.seen[0], "Save");
  EXPECT_EQ(seq.seen[1], "PlayerDataEvent:1");
}

TEST_F(PlayerDataTest, OpeningAGateIsReportedOnceAndOnlyForAPaidGate) {
  PlayerData& p = PlayerData::Instance();
  p.Day = 5;
  p.SetProgressionGateOpened(3);
  EXPECT_TRUE(p.ProgressGatesInfos.empty());
  EXPECT_TRUE(analytics->Events().empty());

  p.SpendMoneyOnProgressionGate(3, 100);
  // Created after the payment, whose own "Save" would otherwise be in the list. The single "Save"
  // left shows that the second opening changes nothing.
  Sequence seq;
  p.SetProgressionGateOpened(3);
  p.SetProgressionGateOpened(3);
  EXPECT_TRUE(p.ProgressGatesInfos[0].AlreadyOpened);
  auto events = analytics->Named("unlock_gate");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].params[0], (std::pair<std::string, AnalyticsValue>{"day", 5}));
  EXPECT_EQ(events[0].params[1], (std::pair<std::string, AnalyticsValue>{"gate_id", 3}));
  EXPECT_EQ(seq.seen, std::vector<std::string>{"Save"});
}

TEST_F(PlayerDataTest, TenSaveEventsWithinAFewTenthsGiveOneWrite) {
  PlayerData& p = PlayerData::Instance();
  StepSeconds(1); // past the first half second, so that the first request is accepted
  const int writes = WritesOf(File);
  p.Day += 1; // a record as written before is not written again
  // Ten requests 0.03 s apart span 0.3 s, less than the delay, so they merge into one write.
  for (int i = 0; i < 10; ++i) {
    GameEvent::Trigger("Save");
    StepSeconds(0.03f);
  }
  StepSeconds(1);
  EXPECT_EQ(WritesOf(File), writes + 1);
}

TEST_F(PlayerDataTest, BurstOfSaveCallsIsWrittenHalfASecondAfterTheLast) {
  PlayerData& p = PlayerData::Instance();
  const int writes = WritesOf(File);
  p.Day += 1;
  // The five requests span a whole second, yet nothing is written, because each one starts the
  // half-second wait again.
  for (int i = 0; i < 5; ++i) {
    p.Save(false);
    StepSeconds(0.2f);
  }
  EXPECT_EQ(WritesOf(File), writes); // 0.2 s after the last request
  // 0.2 s + 0.25 s = 0.45 s since the last request, still too early; the next 0.1 s makes it 0.55
  // s and the write happens.
  StepSeconds(0.25f);
  EXPECT_EQ(WritesOf(File), writes);
  StepSeconds(0.1f);
  EXPECT_EQ(WritesOf(File), writes + 1);
}

TEST_F(PlayerDataTest, ASaveAskedForWhilePausedWaitsForHalfASecondOfPlay) {
  PlayerData& p = PlayerData::Instance();
  const int writes = WritesOf(File);
  p.Day += 1;
  // The delay runs on scaled game time, so the 3 s stepped at scale 0 add nothing to it. Once play
  // resumes, the full half second is still to come.
  Time::SetScale(0);
  p.Save(false);
  StepSeconds(3);
  EXPECT_EQ(WritesOf(File), writes);
  Time::SetScale(1);
  StepSeconds(0.45f);
  EXPECT_EQ(WritesOf(File), writes);
  StepSeconds(0.1f);
  EXPECT_EQ(WritesOf(File), writes + 1);
}

TEST_F(PlayerDataTest, SavesStillWorkAfterTheRunnerWentAwayMidWait) {
  PlayerData& p = PlayerData::Instance();
  const int writes = WritesOf(File);
  p.Day += 1;
  p.Save(false);
  GetScene().Find("CoroutineHandler")->SetActive(false); // the runner and its waiting routine are gone
  StepSeconds(1);
  EXPECT_EQ(WritesOf(File), writes);
  p.Save(false); // not stuck behind the lost routine: a new one starts on a new runner
  StepSeconds(0.6f);
  EXPECT_EQ(WritesOf(File), writes + 1);
}

TEST_F(PlayerDataTest, LoadEventRereadsTheFileAndRaisesLoaded) {
  PlayerData& p = PlayerData::Instance();
  // The file holds 0 from the first start, so "Load" discards the 4. The kill count is not in the
  // file and keeps its value of 3.
  p.TutorialStage = 4; // not saved
  p.KillsCountPerDay = 3;
  Sequence seq;
  GameEvent::Trigger("Load");
  EXPECT_EQ(p.TutorialStage, 0);
  EXPECT_EQ(p.KillsCountPerDay, 3);
  // The record listened first, so its Loaded arrives before this recorder sees "Load".
  EXPECT_EQ(seq.seen, (std::vector<std::string>{"PlayerDataEvent:0", "Load"}));
}

TEST_F(PlayerDataTest, ARequestedSaveIsWrittenBeforeLoadRereadsTheFile) {
  PlayerData& p = PlayerData::Instance();
  p.SoundOn = false;
  p.Save(false);
  // The waiting write has to go out before the file is read. Otherwise the old file would turn the
  // sound back on and the change would be lost.
  GameEvent::Trigger("Load");
  EXPECT_FALSE(p.SoundOn);
  EXPECT_EQ(FileJson()["SoundOn"], false);
  const int writes = WritesOf(File);
  StepSeconds(1);
  EXPECT_EQ(WritesOf(File), writes); // the pending write happened already
}

TEST_F(PlayerDataTest, ResetSavesDropsAPendingWriteOfTheOldRecord) {
  PlayerData& p = PlayerData::Instance();
  StepSeconds(1);
  p.TutorialStage = 5;
  p.Save(false);
  GameEvent::Trigger("ResetSaves");
  // Longer than the save delay, so a surviving write of the old state would have put stage 5 back
  // into the file.
  StepSeconds(1);
  EXPECT_EQ(FileJson()["TutorialStage"], 0);
}

TEST_F(PlayerDataTest, ResetSavesStartsANewPlayerButKeepsTheDay) {
  PlayerData& p = PlayerData::Instance();
  p.Day = 6;
  p.TutorialStage = 5;
  p.AddUnlockedWeapons("Axe");
  p.UpgradeWeapon("Club");
  p.Save(true);
  const int writes = WritesOf(File);
  Sequence seq;
  GameEvent::Trigger("ResetSaves");
  // The record is reset in place: `p` stays valid here, unlike after ResetForTests.
  EXPECT_EQ(p.Day, 6);
  EXPECT_EQ(p.TutorialStage, 0);
  EXPECT_EQ(p.UnclockedWeapons, (std::vector<std::string>{"Club", "Pistol_Eagle"}));
  EXPECT_TRUE(p.WeaponsLevels.empty());
  EXPECT_EQ(WritesOf(File), writes + 1); // the new player is written at once
  EXPECT_EQ(FileJson()["TutorialStage"], 0);
  EXPECT_EQ(log->Count(LogLevel::Info, "save file deleted"), 1);
  EXPECT_EQ(seq.seen, std::vector<std::string>{"ResetSaves"}); // no PlayerDataEvent
}

TEST_F(PlayerDataTest, DisposeStopsListening) {
  PlayerData& p = PlayerData::Instance();
  p.TutorialStage = 2;
  p.Dispose();
  GameEvent::Trigger("Load");
  // The file still holds 0, so a record that was still listening would have gone back to 0.
  EXPECT_EQ(p.TutorialStage, 2);
}

TEST_F(PlayerDataTest, ADamagedFileIsKeptAsideAndANewPlayerStarts) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The cases go from text that cannot be parsed to valid JSON with one wrong value. A single bad
  // list entry is enough to reject the whole file. 4294967296 is 2^32, which cut down to 32 bits
  // would be 0 and pass for a valid stage.
  const Case cases[] = {
      {"truncated", R"({"Day": 3, "UnclockedWeapons": ["Club", "Ax)"},
      {"not JSON", "\x01\x02 definitely not a save"},
      {"not an object", R"([1, 2, 3])"},
      {"wrong scalar type", R"({"Day": "three"})"},
      {"int beyond 32 bits", R"({"TutorialStage": 4294967296})"},
      {"bool as number", R"({"SoundOn": 1})"},
      {"bad date", R"({"RateUsLastTime": "yesterday"})"},
      {"list of wrong type", R"({"UnclockedWeapons": "Club"})"},
      {"list entry of wrong type", R"({"UnclockedWeapons": ["Club", 7]})"},
      {"level record without id", R"({"WeaponsLevels": [{"Level": 3}]})"},
      {"gate record of wrong type", R"({"ProgressGatesInfos": [{"ProgressGatesId": 1, "AlreadyOpened": "yes"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Order matters: the old record goes first, then the folder with the previous case's
    // ".corrupt" copy, and only then is the new file written for Instance() to read. The log is
    // cleared so that the counts belong to this case alone.
    PlayerData::ResetForTests();
    std::filesystem::remove_all(dataDir / "Saves");
    WriteSave(File, c.text);
    log->Clear();
    PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.Day, 1);
    EXPECT_EQ(p.UnclockedWeapons, (std::vector<std::string>{"Club", "Pistol_Eagle"}));
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, File), 1);
    ASSERT_TRUE(SaveExists(File + ".corrupt"));
    // The copy keeps the damaged text unchanged, so nothing of the player's data is lost when the
    // new record takes over the file.
    EXPECT_EQ(ReadSave(File + ".corrupt"), c.text);
    EXPECT_EQ(FileJson()["Day"], 1); // a fresh record replaced it
  }
}

TEST_F(PlayerDataTest, AnOlderFileWithFewerFieldsStillLoads) {
  // A file from before the rating prompt and the gates existed.
  WriteSave(File, R"({"LastCampId": 1, "TutorialStage": 2, "VibrationOn": false, "SoundOn": true,
                      "MusicOn": true, "Day": 2, "UnclockedWeapons": ["Club", "Pistol_Eagle"],
                      "WeaponsLevels": [{"WeaponId": "Club", "Level": 2}], "Unknown": {"x": 1}})");
  // Missing fields take their defaults and the unknown one is ignored; neither makes the file
  // count as damaged.
  PlayerData& p = PlayerData::Instance();
  EXPECT_EQ(p.TutorialStage, 2);
  EXPECT_FALSE(p.VibrationOn);
  EXPECT_EQ(p.RateUsAttempts, 0);
  EXPECT_FALSE(p.Rated);
  EXPECT_EQ(p.GetWeaponLevel("Club"), 2);
  EXPECT_TRUE(p.ProgressGatesInfos.empty());
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// A plain TEST without the fixture, since the date conversion needs no world and no save folder.
TEST(SerializedPlayerData, DatesRoundTripAndMalformedOnesAreRefused) {
  // 951782400000 ms is exactly 11016 days: 10957 to the start of 2000, 31 for January and 28 more
  // to reach 29 February.
  UtcTime t{std::chrono::milliseconds{951782400000}}; // leap day 2000
  EXPECT_EQ(UtcDateTime::ToIso(t), "2000-02-29T00:00:00.000Z");
  UtcTime back;
  ASSERT_TRUE(UtcDateTime::FromIso("2000-02-29T00:00:00.000Z", back));
  EXPECT_EQ(back, t);
  // The fraction of a second may be left out when reading, though ToIso writes three digits.
  ASSERT_TRUE(UtcDateTime::FromIso("2000-02-29T00:00:00Z", back));
  EXPECT_EQ(back, t);
  // Each string breaks one rule: 2001 has no 29 February, a space replaces the T, the hour is 24,
  // the Z is missing, the point has no digits after it, text follows the Z, and the last one is
  // empty.
  for (const char* bad : {"2001-02-29T00:00:00Z", "2000-02-29 00:00:00Z", "2000-02-29T24:00:00Z", "2000-02-29T00:00:00",
                          "2000-02-29T00:00:00.Z", "2000-02-29T00:00:00Zjunk", ""})
    EXPECT_FALSE(UtcDateTime::FromIso(bad, back)) << bad;
}
