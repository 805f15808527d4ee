/*
 * Runs the whole app in this process through RunFromArgs and judges it by exit code, log, trace
 * lines and files on disk. Write puts a script into the test's folder, Run starts the app with it,
 * and the log or Read then tells what happened. Refused input must give exit code 2, an error line
 * and an untouched data folder. Accepted scripts must act at their times, repeat exactly and end
 * even while the game is paused.
 */
#include "app/RunFromArgs.h"
#include "engine/core/Time.h"
#include "framework/sdk/AnalyticsSink.h"
#include "support/TestWorld.h"

#include <fstream>
#include <sstream>

using namespace engine;
using namespace app;

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

/// Runs the whole app (headless, sandbox scene) with scripts written into the test's folder.
class ReplayRunTest : public TestWorld {
protected:
  void TearDown() override {
    AnalyticsSink::Install(nullptr);
    TestWorld::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    fs::path p = dataDir / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. An existing file is replaced, which lets the bad scripts share one name.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  int Run(std::vector<std::string> args) {
    args.push_back("--headless");
    // The sandbox is the smallest scene with a player, a joystick and the HUD.
    if (std::find(args.begin(), args.end(), "--scene") == args.end()) {
      args.push_back("--scene");
      args.push_back("sandbox");
    }
    testing::internal::CaptureStdout();
    int code = RunFromArgs(args);
    testing::internal::GetCapturedStdout();
    return code;
  }
  // A file that cannot be opened reads as an empty string, so callers that compare two files must
  // also check for empty.
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  /// Every file below a folder with its size, as text (empty for a missing folder).
  static std::string Listing(const fs::path& dir) {
    std::string out;
    if (!fs::exists(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
      out += e.path().string() + (e.is_regular_file() ? " " + std::to_string(e.file_size()) : "") + "\n";
    return out;
  }
};

// A script and the reason expected for refusing it. The reason leaves out the script's path in
// front and the full stop at the end, which the test adds.
struct BadScript {
  const char* text;
  const char* line;
};
} // namespace

TEST_F(ReplayRunTest, BadScriptsStopTheRunWithOneErrorLineAndExitCode2) {
  // Columns count from 1 and steps from 0. The first text is 48 characters long and breaks off, so
  // its error is at column 49, where the input ends; the missing UI element is in the third step,
  // so it is step 2. That path can only be checked against a loaded scene, yet the refusal must
  // still come before the first frame. 1e400 is too large for a double.
  const BadScript cases[] = {
      {R"({"seed": 1, "steps": [{"at": 0, "step": "quit"},)", "not valid JSON (line 1, column 49)"},
      {R"({"seed": 1, "steps": [{"at": 0, "step": "quit"}, {"at": 1, "step": "fly"}]})",
       "step 1: unknown step \"fly\""},
      {R"({"seed": 1, "steps": [{"at": 0, "step": "quit"}, {"at": 0, "step": "quit"},
          {"at": 1, "step": "tap", "path": "UI/Nothing/Here"}]})",
       "step 2: no UI element \"UI/Nothing/Here\" in the scene"},
      {R"({"seed": 1, "steps": [{"at": 1e400, "step": "quit"}]})", "not valid JSON (number overflow parsing '1e400')"},
      {R"({"about": [-1e400], "steps": []})", "not valid JSON (number overflow parsing '-1e400')"},
      // The name is echoed into the line: its newline must not start a forged line of its own.
      {R"({"steps": [{"at": 0, "step": "jump\n[info] forged line"}]})",
       "step 0: unknown step \"jump\\n[info] forged line\""},
  };
  // A data folder that holds a save already: a run that never started leaves it as it was.
  const fs::path data = dataDir / "data";
  fs::create_directories(data / "Saves");
  std::ofstream(data / "Saves" / "PlayerData.playerData") << R"({"Day": 4})";
  const std::string before = Listing(data);
  for (const BadScript& c : cases) {
    log->Clear();
    std::string script = Write("bad.json", c.text);
    EXPECT_EQ(Run({"--script", script, "--data-dir", data.string(), "--seconds", "5"}), 2) << c.text;
    // An assertion that stops the test, because the message below reads the last log line and
    // needs one to exist.
    ASSERT_EQ(log->Count(LogLevel::Error), 1) << c.text;
    EXPECT_TRUE(log->Contains("Script '" + script + "': " + c.line + ".")) << log->lines.back().text;
    EXPECT_EQ(Listing(data), before) << c.text;
    EXPECT_EQ(Time::FrameCount(), 0u) << "no frame ran: " << c.text;
  }
  // Listing compares only names and sizes, so the text of the save is checked as well.
  EXPECT_EQ(Read((data / "Saves" / "PlayerData.playerData").string()), R"({"Day": 4})");
}

TEST_F(ReplayRunTest, UnreadableScriptsUnwritableOutputsAndScriptWithRecordAreRefusedAlike) {
  const fs::path data = dataDir / "never";
  EXPECT_EQ(Run({"--script", (dataDir / "missing.json").string(), "--data-dir", data.string()}), 2);
  std::string script = Write("ok.json", R"({"steps": []})");
  EXPECT_EQ(Run({"--script", script, "--record", (dataDir / "rec.json").string(), "--data-dir", data.string()}), 2);
  EXPECT_EQ(Run({"--trace", (dataDir / "no-such-folder" / "t.jsonl").string(), "--data-dir", data.string()}), 2);
  // The log is not cleared between the three runs, so this is one error for each.
  EXPECT_EQ(log->Count(LogLevel::Error), 3);
  EXPECT_FALSE(fs::exists(data)) << "the data folder is not even made";
}

TEST_F(ReplayRunTest, ScriptSeedQuitAndDebugStepsShowInTheTrace) {
  std::string script = Write("walk.json", R"({"seed": 77, "steps": [
    {"at": 0, "step": "joystick", "x": 1, "y": 0},
    {"at": 0.5, "step": "event", "name": "RefillOffer"},
    {"at": 1, "step": "joystick", "x": 0, "y": 0},
    {"at": 1, "step": "teleport", "x": 3, "y": 1, "z": 4},
    {"at": 2.2, "step": "quit"}]})");
  std::string trace = (dataDir / "t.jsonl").string();
  ASSERT_EQ(Run({"--script", script, "--trace", trace, "--data-dir", (dataDir / "d").string()}), 0);
  EXPECT_NEAR(Time::GameTime(), 2.2, 0.02);
  EXPECT_TRUE(log->Contains("seed 77"));

  std::vector<json> lines;
  std::ifstream in(trace);
  for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
  auto has = [&](auto pred) { return std::any_of(lines.begin(), lines.end(), pred); };
  // Not every trace line has a type, so value supplies an empty default. The && then keeps fields
  // from being read on other lines, as operator[] on a const json needs the key to exist.
  EXPECT_TRUE(has(
      [](const json& l) { return l.value("type", "") == "GameEvent" && l["fields"]["EventName"] == "RefillOffer"; }));
  EXPECT_TRUE(has([](const json& l) {
    return l["k"] == "log" && l["text"].get<std::string>().starts_with("Debug step: teleport the player to (3.00");
  }));
  int states = 0;
  for (auto& l : lines)
    if (l["k"] == "state") {
      ++states;
      // The second state line comes after the teleport at 1 s. The joystick is let go at that same
      // time, just before the teleport, so the player is still at x 3 and z 4.
      if (states == 2) {
        EXPECT_EQ(l["values"]["player"]["position"][0], 3.0);
        EXPECT_EQ(l["values"]["player"]["position"][2], 4.0);
      }
    }
  EXPECT_EQ(states, 2);
}

TEST_F(ReplayRunTest, TheSameScriptGivesTheSameTraceLineForLine) {
  std::string script = Write("run.json", R"({"seed": 5, "steps": [
    {"at": 0, "step": "joystick", "x": 0.6, "y": 0.8},
    {"at": 1.5, "step": "joystick", "x": -1, "y": 0},
    {"at": 3, "step": "quit"}]})");
  std::string a = (dataDir / "a.jsonl").string(), b = (dataDir / "b.jsonl").string();
  // Each run gets its own data folder, so the second does not start from what the first saved.
  ASSERT_EQ(Run({"--script", script, "--trace", a, "--data-dir", (dataDir / "da").string()}), 0);
  ASSERT_EQ(Run({"--script", script, "--trace", b, "--data-dir", (dataDir / "db").string()}), 0);
  // Two missing traces would also compare equal.
  EXPECT_FALSE(Read(a).empty());
  EXPECT_EQ(Read(a), Read(b));
}

// The settings screen pauses the game; a script's times and --seconds go on in real seconds
// while it is open, so the run reaches its taps and its end.
TEST_F(ReplayRunTest, AScriptThatOpensAndClosesTheSettingsEnds) {
  const std::string script = Write("settings.json", R"({"steps": [
    {"at": 0.5, "step": "set", "field": "TutorialStage", "value": 5},
    {"at": 2, "step": "tap", "path": "UI/Hud/SettingsButton"},
    {"at": 3, "step": "tap", "path": "ScreensUI/Screens/Settings/Music"},
    {"at": 4, "step": "tap", "path": "ScreensUI/Screens/Settings/Close"},
    {"at": 6, "step": "quit"}]})");
  EXPECT_EQ(Run({"--scene", "outskirts", "--script", script, "--data-dir", dataDir.string()}), 0);
  // The script quits at 6 s, and the settings are open from 2 s to 4 s, so the game clock shows 6
  // - 2 = 4.
  EXPECT_TRUE(log->Contains("Script: quit at 4.00 game seconds")) << "two seconds of the run were paused";
  EXPECT_FALSE(log->Contains("which nothing took")) << "every tap found its button";
  const json record = json::parse(Read((dataDir / "Saves" / "PlayerData.playerData").string()));
  EXPECT_FALSE(record["MusicOn"].get<bool>()) << "the switch made while paused is saved after play resumes";

  // Left open, the settings hold the game, and --seconds still ends the run.
  const std::string open = Write("open.json", R"({"steps": [
    {"at": 1, "step": "tap", "path": "UI/Hud/SettingsButton"}]})");
  // The first run taps the same button, so its log lines must go before this run's tap is looked
  // for.
  log->Clear();
  EXPECT_EQ(Run({"--scene", "outskirts", "--script", open, "--seconds", "3", "--data-dir", (dataDir / "b").string()}),
            0);
  EXPECT_TRUE(log->Contains("Script tap: 'UI/Hud/SettingsButton'"));
}
