/*
 * Checks the inventory from outside, through its getters, the events it raises, the file it writes
 * and the errors it logs. The usual path is to build an inventory, raise "Load", change something,
 * and then step time beyond the half-second delay so that the pending write reaches the disk. A
 * recorder is created after the inventory, which puts the inventory's own reactions ahead of the
 * event that caused them. Weapon levels come from the shared PlayerData instance, so tests about
 * capacity set records there first.
 */
#include "InventoryFixture.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using nlohmann::json;
const std::string File = "Inventory.inventory";

// Keeps the inventory's own order, so the comparisons check the order of the weapons as well as
// which ones are equipped.
std::vector<std::string> EquippedIds(const Inventory& inv) {
  std::vector<std::string> out;
  for (auto& w : inv.GetEquippedWeapons()) out.push_back(w->WeaponId);
  return out;
}
std::vector<std::pair<std::string, int>> Carried(const Inventory& inv) {
  std::vector<std::pair<std::string, int>> out;
  for (auto& r : inv.GetCurrentResources()) out.emplace_back(r->ResourceId, r->Quantity);
  return out;
}
using Ammo = std::vector<InventoryAmmo>;
} // namespace

TEST_F(InventoryTest, FirstStartEquipsTheLowestOrderedWeaponsFullAndWritesOnceHalfASecondLater) {
  Inventory* inv = MakeInventory();
  BusLog bus;
  Load();
  EXPECT_TRUE(inv->InventoryLoaded());
  EXPECT_EQ(EquippedIds(*inv), (std::vector<std::string>{"Knife", "Gun"})); // Sidearm ties with Gun, comes later
  EXPECT_EQ(inv->CurrentBottleCaps(), 0);
  EXPECT_TRUE(inv->GetCurrentResources().empty());
  // Ammunition is kept for the whole catalogue, not just for equipped weapons: Rifle and Sidearm
  // are in no slot, yet "r" and "s" are filled to their first-level capacities. The melee weapons
  // add no entry.
  EXPECT_EQ(inv->Ammos, (Ammo{{"g", 10}, {"r", 30}, {"s", 12}}));
  // The load ends with the weapon event, then the resources event (the recorder hears "Load" last:
  // it listens after the inventory).
  EXPECT_EQ(std::vector<std::string>(bus.seen.end() - 3, bus.seen.end()),
            (std::vector<std::string>{"Weap:0", "Res:0", "Load"}));

  // The checks sit at about 0.45 and 0.55 seconds, on either side of the half-second delay, with
  // some room for whole frames. Two further seconds show that the write doesn't repeat.
  StepSeconds(0.45f);
  EXPECT_EQ(WritesOf(File), 0);
  StepSeconds(0.1f);
  EXPECT_EQ(WritesOf(File), 1);
  StepSeconds(2);
  EXPECT_EQ(WritesOf(File), 1);
  EXPECT_EQ(InventoryFile()["EquippedWeaponIds"], (json{"Knife", "Gun"}));
  EXPECT_EQ(InventoryFile()["InventoryName"], "Inventory");
}

TEST_F(InventoryTest, ThreeQuickAddItemsGiveOneWriteHalfASecondAfterTheLast) {
  Inventory* inv = MakeInventory();
  Load();
  StepSeconds(1);
  const int before = WritesOf(File);
  // The adds fall at about 0, 0.1 and 0.2 seconds, and each restarts the delay. The first check
  // comes at about 0.65, which is past half a second from the first add but just 0.45 from the
  // last, so nothing is written yet. The next check, at about 0.75, finds one write holding the
  // sum of 3.
  for (int i = 0; i < 3; ++i) {
    inv->AddItem(PikableItemsType::Scrap, 1);
    if (i < 2) StepSeconds(0.1f);
  }
  StepSeconds(0.45f);
  EXPECT_EQ(WritesOf(File), before);
  StepSeconds(0.1f);
  EXPECT_EQ(WritesOf(File), before + 1);
  EXPECT_EQ(InventoryFile()["SerializedResources"], (json{{{"ResourceId", "Scrap"}, {"Quantity", 3}}}));
}

TEST_F(InventoryTest, AddItemKeepsOneEntryPerKindInFirstPickupOrder) {
  Inventory* inv = MakeInventory();
  BusLog bus;
  inv->AddItem(PikableItemsType::Food, 1);
  inv->AddItem(PikableItemsType::Scrap, 3);
  inv->AddItem(PikableItemsType::Scrap, 2);
  inv->AddItem(PikableItemsType::Custom, 4); // no definition of that kind: nothing is added
  EXPECT_EQ(Carried(*inv), (std::vector<std::pair<std::string, int>>{{"Food", 1}, {"Scrap", 5}}));
  // Four calls give four pairs of events. The Custom call raises its pair too, although it changed
  // nothing, so a listener can't take "Res:1" as proof that an amount moved.
  EXPECT_EQ(bus.seen, (std::vector<std::string>{"Save", "Res:1", "Save", "Res:1", "Save", "Res:1", "Save", "Res:1"}));
}

TEST_F(InventoryTest, BottleCapsAndClearingRaiseTheirEvents) {
  Inventory* inv = MakeInventory();
  inv->AddItem(PikableItemsType::Pharma, 2);
  BusLog bus;
  inv->AddBottleCaps(250);
  inv->AddBottleCaps(-100);
  inv->Add1000BottleCaps();
  inv->ClearResources();
  // 250 - 100 + 1000 = 1150: a negative amount is a way to spend, and clearing the resources
  // leaves the caps alone. The caps calls raise "Res:2", while clearing raises the same "Res:1" as
  // a pickup.
  EXPECT_EQ(inv->CurrentBottleCaps(), 1150);
  EXPECT_TRUE(inv->GetCurrentResources().empty());
  EXPECT_EQ(bus.seen, (std::vector<std::string>{"Save", "Res:2", "Save", "Res:2", "Save", "Res:2", "Save", "Res:1"}));

  inv->AddBottleCaps(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(inv->CurrentBottleCaps(), std::numeric_limits<int32_t>::max()); // stops at the top, no wrap
}

TEST_F(InventoryTest, DeathHalvesEveryCarriedAmountAndRaisesNothing) {
  Inventory* inv = MakeInventory();
  inv->AddItem(PikableItemsType::Scrap, 5);
  inv->AddItem(PikableItemsType::Food, 1);
  inv->AddBottleCaps(77);
  BusLog bus;
  inv->RemoveResourcesOnDeath();
  // Halving rounds down: 5 becomes 2 and 1 becomes 0. The entry that reaches 0 stays in the list,
  // so code that walks the resources must expect zero amounts. Caps aren't part of the loss.
  EXPECT_EQ(Carried(*inv), (std::vector<std::pair<std::string, int>>{{"Scrap", 2}, {"Food", 0}}));
  EXPECT_EQ(inv->CurrentBottleCaps(), 77);
  // The absence of "Save" matters as well: this call by itself doesn't ask for the reduced amounts
  // to be written.
  EXPECT_TRUE(bus.seen.empty());
}

TEST_F(InventoryTest, AmmunitionIsCountedPerIdAndRefilledToTheLevelCapacity) {
  Inventory* inv = MakeInventory();
  Load();
  BusLog bus;
  inv->UseAmmo("g");
  inv->UseAmmo("g");
  inv->UseAmmo("nothing");
  EXPECT_EQ(inv->GetAmmoQuantity("g"), 8);
  EXPECT_EQ(inv->GetAmmoQuantity("nothing"), 0);
  // The third "Save" belongs to the unknown id, which asks for a save even though there was no
  // count to lower.
  EXPECT_EQ(bus.seen, (std::vector<std::string>{"Save", "Save", "Save"}));

  bus.Clear();
  GameEvent::Trigger("Refill");
  EXPECT_EQ(inv->GetAmmoQuantity("g"), 10);
  // "Refill" comes last because the inventory handles it first and raises its own two events from
  // inside that handler, before the recorder's turn comes.
  EXPECT_EQ(bus.seen, (std::vector<std::string>{"Save", "Weap:5", "Refill"}));

  PlayerData::Instance().UpgradeWeapon("Gun"); // a bought level applies at once
  // No "Refill" or "Load" is raised here. Level 2 of Gun holds 15, so the count goes from 10
  // straight to the new capacity.
  EXPECT_EQ(inv->GetAmmoQuantity("g"), 15);
}

TEST_F(InventoryTest, MaxAmmoFollowsTheRecordedLevelAndDefaultsToTwenty) {
  Inventory* inv = MakeInventory();
  struct Case {
    int level; // 0: no record
    int max;
  };
  // Without a record the weapon counts as level 1 and holds 10. Level 2 holds 15, and level 5 lies
  // beyond the two-entry table, so it takes the last entry, again 15.
  for (Case c : {Case{0, 10}, Case{2, 15}, Case{5, 15}}) {
    // Drops the record left by the previous round; otherwise a case of level 0 would not really be
    // without one.
    PlayerData::Instance().WeaponsLevels.clear();
    if (c.level) PlayerData::Instance().GetWeaponInfo("Gun").Level = c.level;
    EXPECT_EQ(inv->GetMaxAmmo("g"), c.max) << c.level;
  }
  EXPECT_EQ(inv->GetMaxAmmo("used-by-nothing"), 20);
  // The one record is the Gun entry that the last round created itself through GetWeaponInfo.
  // GetMaxAmmo must use a lookup that doesn't insert.
  EXPECT_EQ(PlayerData::Instance().WeaponsLevels.size(), 1u); // looking up levels adds no records
}

TEST_F(InventoryTest, TheLoadSeesTheLoadedWeaponLevels) {
  WriteSave("PlayerData.playerData", json{{"WeaponsLevels", {{{"WeaponId", "Gun"}, {"Level", 2}}}}});
  Inventory* inv = MakeInventory();                      // listens before the player record exists
  PlayerData::Instance().GetWeaponInfo("Gun").Level = 1; // unsaved; "Load" rereads the file
  Load();
  EXPECT_EQ(PlayerData::Instance().GetWeaponLevel("Gun"), 2);
  // Level 1 in memory would give 10. The 15 shows that the inventory fills its ammunition from the
  // level 2 read out of the file, even though it subscribed to "Load" before the player record
  // did.
  EXPECT_EQ(inv->GetAmmoQuantity("g"), 15);
}

TEST_F(InventoryTest, RestartRestoresCapsResourcesAndWeaponsWithFullAmmunition) {
  Inventory* inv = MakeInventory();
  Load();
  inv->EquipWeapon("Bat", WeaponType::Melee);
  inv->EquipWeapon("Rifle", WeaponType::LightShooting);
  inv->AddBottleCaps(420);
  inv->AddItem(PikableItemsType::Food, 4);
  inv->AddItem(PikableItemsType::Scrap, 2);
  for (int i = 0; i < 7; ++i) inv->UseAmmo("r");
  StepSeconds(1);
  // The order is g, r, s, and seven shots take "r" from 30 to 23. The file keeps 23, but the later
  // load ends with 30, because loading refills to capacity instead of restoring the saved count.
  EXPECT_EQ(InventoryFile()["AmmoQuantity"], (json{10, 23, 12}));

  // The old world is destroyed before the new one is constructed. A plain assignment would build
  // the new world first, and both would exist for a moment. The player record is a separate
  // instance, so it is reset on its own.
  world.reset(); // a new run of the game
  world = std::make_unique<World>();
  PlayerData::ResetForTests();
  Inventory* again = MakeInventory();
  Load();
  EXPECT_EQ(again->CurrentBottleCaps(), 420);
  EXPECT_EQ(Carried(*again), (std::vector<std::pair<std::string, int>>{{"Food", 4}, {"Scrap", 2}}));
  EXPECT_EQ(EquippedIds(*again), (std::vector<std::string>{"Bat", "Rifle"}));
  EXPECT_EQ(again->GetAmmoQuantity("r"), 30);
}

TEST_F(InventoryTest, AFileNamingAWeaponThatIsGoneStillLoadsTheRest) {
  WriteSave(File, json{{"CurrentBottleCaps", 90},
                       {"SerializedResources", {{{"ResourceId", "Pharma"}, {"Quantity", 3}}}},
                       {"EquippedWeaponIds", {"Chainsaw", "Rifle"}}});
  Inventory* inv = MakeInventory();
  BusLog bus;
  Load();
  EXPECT_EQ(log->Count(LogLevel::Error, "Couldn't find any inventory item to load at Items/Weapons/ named Chainsaw"),
            1);
  // The slot of the missing weapon stays empty. Default weapons aren't mixed into a saved list
  // that still yields at least one weapon.
  EXPECT_EQ(EquippedIds(*inv), std::vector<std::string>{"Rifle"});
  EXPECT_EQ(inv->CurrentBottleCaps(), 90);
  EXPECT_EQ(Carried(*inv), (std::vector<std::pair<std::string, int>>{{"Pharma", 3}}));
  EXPECT_EQ(bus.Count("Weap:0"), 1);
  EXPECT_EQ(bus.Count("Res:0"), 1);
}

TEST_F(InventoryTest, EquipWeaponReplacesTheSameTypeAndAnUnknownIdStillRaisesItsEvents) {
  Inventory* inv = MakeInventory();
  Load();
  BusLog bus;
  inv->EquipWeapon("Sidearm", WeaponType::LightShooting);
  EXPECT_EQ(EquippedIds(*inv), (std::vector<std::string>{"Knife", "Sidearm"}));
  EXPECT_EQ(inv->GetEquippedWeaponByType(WeaponType::LightShooting)->WeaponId, "Sidearm");
  // The failed lookup leaves Knife in place instead of emptying the melee slot, but "Save" and
  // "Weap:7" are raised as for a real change.
  inv->EquipWeapon("Nope", WeaponType::Melee);
  EXPECT_EQ(EquippedIds(*inv), (std::vector<std::string>{"Knife", "Sidearm"}));
  EXPECT_EQ(bus.seen, (std::vector<std::string>{"Save", "Weap:7", "Save", "Weap:7"}));
  EXPECT_EQ(log->Count(LogLevel::Error, "named Nope"), 1);
}

TEST_F(InventoryTest, NotPersistentIgnoresSaveAndLoadButResetsAndRefills) {
  Inventory* inv = MakeInventory("Loadout", false);
  Load();
  EXPECT_FALSE(inv->InventoryLoaded());
  inv->AddBottleCaps(5);
  StepSeconds(1);
  EXPECT_EQ(WritesOf("Loadout.inventory"), 0);
  // Sets a low count by hand, so that the refill has a visible effect: 1 rises to the level
  // capacity of 10.
  inv->Ammos = {{"g", 1}};
  GameEvent::Trigger("Refill");
  EXPECT_EQ(inv->GetAmmoQuantity("g"), 10);
  GameEvent::Trigger("ResetSaves");
  EXPECT_TRUE(inv->InventoryLoaded());
  EXPECT_EQ(inv->CurrentBottleCaps(), 0);
  EXPECT_EQ(WritesOf("Loadout.inventory"), 1); // the reset's forced save, with no save pending
}

TEST_F(InventoryTest, ResetSavesStartsFromTheDefaultsAndDropsThePendingWrite) {
  Inventory* inv = MakeInventory();
  Load();
  inv->EquipWeapon("Rifle", WeaponType::LightShooting);
  inv->AddBottleCaps(300);
  GameEvent::Trigger("ResetSaves");
  EXPECT_EQ(inv->CurrentBottleCaps(), 0);
  EXPECT_EQ(EquippedIds(*inv), (std::vector<std::string>{"Knife", "Gun"}));
  EXPECT_EQ(log->Count(LogLevel::Info, "save file deleted"), 2); // the player record's and the inventory's
  // A write left over from the changes before the reset would have landed within this second, and
  // it would show 300 caps and Rifle in the file.
  StepSeconds(1);
  EXPECT_EQ(InventoryFile()["CurrentBottleCaps"], 0);
  EXPECT_EQ(InventoryFile()["EquippedWeaponIds"], (json{"Knife", "Gun"}));
}

TEST_F(InventoryTest, LoadingAgainNeitherDoublesResourcesNorLosesAPendingChange) {
  Inventory* inv = MakeInventory();
  Load();
  inv->AddItem(PikableItemsType::Scrap, 4);
  // Two mistakes are possible here. Rereading the older file would lose the 4 Scrap, and adding
  // the file's entries to those in memory would give 8. The third load checks that the amount also
  // holds when loads follow each other directly.
  Load(); // a second game start (a consent button) before the debounced write
  EXPECT_EQ(Carried(*inv), (std::vector<std::pair<std::string, int>>{{"Scrap", 4}}));
  Load();
  EXPECT_EQ(Carried(*inv), (std::vector<std::pair<std::string, int>>{{"Scrap", 4}}));
}

TEST_F(InventoryTest, UnlockedWeaponsComeInCatalogueOrder) {
  Inventory* inv = MakeInventory();
  // The unlocked list starts with Rifle, yet Knife comes out first, so the result doesn't follow
  // the order of unlocking. "Gone" matches no definition and drops out. The available weapons are
  // counted without regard to unlocking, hence 5.
  PlayerData::Instance().UnclockedWeapons = {"Rifle", "Knife", "Gone"};
  std::vector<std::string> ids;
  for (auto& w : inv->GetAllUnlockedWeapons()) ids.push_back(w->WeaponId);
  EXPECT_EQ(ids, (std::vector<std::string>{"Knife", "Rifle"}));
  EXPECT_EQ(inv->GetAllAvailableWeapons().size(), 5u);
}

TEST_F(InventoryTest, BadJsonIsKeptAsideAndReadAsNoFile) {
  // The text breaks off inside a key, so the whole parse fails. The 12 caps that came before the
  // break aren't rescued: the inventory starts from its defaults, the damaged text is kept under
  // another name, and the next delayed write creates a new file.
  WriteSave(File, "{\"CurrentBottleCaps\": 12, \"Equipped");
  Inventory* inv = MakeInventory();
  Load();
  EXPECT_TRUE(SaveExists(File + ".corrupt"));
  EXPECT_EQ(EquippedIds(*inv), (std::vector<std::string>{"Knife", "Gun"}));
  EXPECT_EQ(inv->CurrentBottleCaps(), 0);
  EXPECT_EQ(log->Count(LogLevel::Error, File), 1);
  StepSeconds(1);
  EXPECT_TRUE(SaveExists(File));
}

TEST_F(InventoryTest, HostileFieldsAreLoggedAndDefaultedWhileTheRestLoads) {
  struct Case {
    const char* what;
    json file;
    std::function<void(Inventory&)> check;
  };
  // Each case replaces one key of this good record, so a default in the result comes from that
  // key, and values from the other keys show that the rest was still read. The values differ from
  // a first start (50 caps, Bat and Rifle) so that the two can be told apart.
  const json good = {{"CurrentBottleCaps", 50},
                     {"SerializedResources", {{{"ResourceId", "Scrap"}, {"Quantity", 2}}}},
                     {"EquippedWeaponIds", {"Bat", "Rifle"}},
                     {"AmmoIds", {"g", "r", "s"}},
                     {"AmmoQuantity", {1, 2, 3}}};
  auto with = [&](const char* key, json v) {
    json j = good;
    j[key] = std::move(v);
    return j;
  };
  auto keepsWeapons = [](Inventory& inv) { EXPECT_EQ(EquippedIds(inv), (std::vector<std::string>{"Bat", "Rifle"})); };
  const Case cases[] = {
      {"caps as text", with("CurrentBottleCaps", "lots"),
       [&](Inventory& inv) {
         EXPECT_EQ(inv.CurrentBottleCaps(), 0);
         keepsWeapons(inv);
       }},
      {"caps beyond int32", with("CurrentBottleCaps", 4294967296LL),
       [&](Inventory& inv) {
         // 4294967296 is 2 to the power of 32, which would also become 0 if it were cut to 32
         // bits. The value alone therefore proves little; the error expected in the loop below
         // shows that the number was rejected.
         EXPECT_EQ(inv.CurrentBottleCaps(), 0);
         EXPECT_EQ(Carried(inv).size(), 1u);
       }},
      {"negative resource", with("SerializedResources", {{{"ResourceId", "Scrap"}, {"Quantity", -9}}}),
       [&](Inventory& inv) {
         // The bad amount becomes 0, but the entry itself is kept because its id is known.
         EXPECT_EQ(Carried(inv), (std::vector<std::pair<std::string, int>>{{"Scrap", 0}}));
         EXPECT_EQ(inv.CurrentBottleCaps(), 50);
       }},
      {"resources not a list", with("SerializedResources", "Scrap"),
       [&](Inventory& inv) {
         EXPECT_TRUE(inv.GetCurrentResources().empty());
         keepsWeapons(inv);
       }},
      {"ids leaving the folder", with("EquippedWeaponIds", {"../../x", "Rifle", "Items/Weapons/Bat", nullptr, 5}),
       [&](Inventory& inv) {
         // Ids are names, not paths: "Items/Weapons/Bat" is refused although it points at an
         // existing asset. Null and 5 are dropped as well, and one good entry is enough to keep
         // the defaults out.
         EXPECT_EQ(EquippedIds(inv), std::vector<std::string>{"Rifle"});
         EXPECT_EQ(inv.CurrentBottleCaps(), 50);
       }},
      {"weapons not a list", with("EquippedWeaponIds", 7),
       [&](Inventory& inv) {
         // With no usable list at all, the weapons are chosen as on a first start.
         EXPECT_EQ(EquippedIds(inv), (std::vector<std::string>{"Knife", "Gun"}));
       }},
      {"negative ammunition", with("AmmoQuantity", {-5, 2, 3}),
       [&](Inventory& inv) { EXPECT_EQ(inv.GetAmmoQuantity("g"), 10); }}, // every load ends full anyway
      {"ammunition lists of different lengths", with("AmmoQuantity", {1}),
       [&](Inventory& inv) { EXPECT_EQ(inv.Ammos.size(), 3u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.reset();
    world = std::make_unique<World>();
    // Files from the previous case would otherwise be found by this one. The world goes first, so
    // the old inventory is gone before the new file is placed.
    std::filesystem::remove_all(dataDir / "Saves");
    WriteSave(File, c.file);
    log->Clear();
    Inventory* inv = MakeInventory();
    Load();
    EXPECT_GE(log->Count(LogLevel::Error), 1);
    // The two counts are equal only if each error line contains "Inventory", so somebody reading
    // the log can tell which record was damaged.
    EXPECT_EQ(log->Count(LogLevel::Error), log->Count(LogLevel::Error, "Inventory"));
    EXPECT_TRUE(inv->InventoryLoaded());
    c.check(*inv);
  }
}

TEST_F(InventoryTest, AnObjectNameThatCouldLeaveTheSaveFolderIsRefused) {
  for (const char* name : {"../escape", "a/b", "..", "bad\\name"}) {
    SCOPED_TRACE(name);
    world.reset();
    world = std::make_unique<World>();
    log->Clear();
    Inventory* inv = MakeInventory(name);
    Load();
    // Asks for a save, and the following second gives it time to happen. The refusal is still
    // logged just once, although loading and saving both need the file name.
    inv->AddBottleCaps(10);
    StepSeconds(1);
    EXPECT_TRUE(inv->InventoryLoaded());
    EXPECT_EQ(EquippedIds(*inv), (std::vector<std::string>{"Knife", "Gun"}));
    EXPECT_EQ(log->Count(LogLevel::Error, "can't name a file in Saves/"), 1);
  }
  // `writes` is checked after the loop, so it covers the four names together: the player record
  // may be written, an inventory file may not.
  for (auto& w : writes) EXPECT_EQ(w, "Saves/PlayerData.playerData");
  EXPECT_FALSE(std::filesystem::exists(dataDir / "escape.inventory"));
}

TEST(SerializedInventory, RoundTripsIncludingNullIds) {
  SerializedInventory r;
  // The negative caps, the zero amounts and the null ids are there to show that converting to JSON
  // and back changes nothing. Replacing odd values is left to the inventory's load.
  r.CurrentBottleCaps = -3;
  r.SerializedResources = std::vector<SerializedResources>{{"Scrap", 4}, {"Food", 0}};
  r.EquippedWeaponIds = std::vector<std::optional<std::string>>{"Knife", std::nullopt};
  r.AmmoIds = std::vector<std::optional<std::string>>{"g", std::nullopt};
  r.AmmoQuantity = std::vector<int32_t>{7, 0};
  EXPECT_EQ(SerializedInventory::FromJson(r.ToJson(), "x"), r);
  EXPECT_EQ(r.ToJson()["EquippedWeaponIds"], (nlohmann::json{"Knife", nullptr}));
  // A record with nothing set must also come back equal, so absent fields and empty lists may not
  // turn into each other.
  EXPECT_EQ(SerializedInventory::FromJson(SerializedInventory().ToJson(), "x"), SerializedInventory());
}

// A file with a flood of bad entries is a handful of lines, not one per entry, and still loads
// what is good in it.
TEST_F(InventoryTest, AFloodOfBadEntriesIsOneLinePerKindWithACount) {
  const int n = 20000; // about 2.5 MB: under the size cap of a save
  json ammoQuantity = json::array(), ammoIds = json::array(), resources = json::array(), weapons = json::array();
  // Each round adds one bad entry of each kind. The three resource entries of the first round get
  // the indexes 0, 1 and 2, which is why the messages below name [0] and [2]. With 20,000 of a
  // kind, one is spelled out and 19,999 are counted.
  for (int i = 0; i < n; ++i) {
    ammoQuantity.push_back(-1);
    ammoIds.push_back("g");
    resources.push_back({{"Quantity", 1}});
    resources.push_back({{"ResourceId", "Nothing"}, {"Quantity", 1}});
    resources.push_back({{"ResourceId", "Scrap"}, {"Quantity", "many"}});
    weapons.push_back(fmt::format("Unknown{0}", i));
  }
  // Two entries of the largest int32 must add up to that maximum and not wrap. They also raise the
  // Scrap entries to 20,002. The first isn't a repeat, so 20,001 are: one is named and 20,000 more
  // are counted.
  resources.push_back({{"ResourceId", "Scrap"}, {"Quantity", 2147483647}});
  resources.push_back({{"ResourceId", "Scrap"}, {"Quantity", 2147483647}});
  // The good weapon stands behind 20,000 unknown ids, so reading must go on to the end of the
  // list.
  weapons.push_back("Bat");
  WriteSave(File, json{{"CurrentBottleCaps", 5},
                       {"AmmoQuantity", ammoQuantity},
                       {"AmmoIds", ammoIds},
                       {"SerializedResources", resources},
                       {"EquippedWeaponIds", weapons}});
  Inventory* inv = MakeInventory();
  Load();
  const struct {
    const char* needle;
    const char* more;
  } kinds[] = {
      {"'AmmoQuantity[0]' is not an amount", "(and 19,999 more like it)"},
      {"'SerializedResources[0]' has no 'ResourceId' text", "(and 19,999 more like it)"},
      {"'SerializedResources[2].Quantity' is not an amount", "(and 19,999 more like it)"},
      {"names the unknown resource \"Nothing\"", "(and 19,999 more like it)"},
      {"names \"Scrap\" more than once", "(and 20,000 more like it)"},
      {"named Unknown0.", "(and 19,999 more like it)"},
  };
  for (const auto& k : kinds) {
    EXPECT_EQ(log->Count(LogLevel::Error, k.needle), 1) << k.needle;
    // The count above proves that there is one such line. This search checks that the tally stands
    // in that same line and not in one about another kind.
    for (const LogLine& l : log->lines)
      if (l.text.find(k.needle) != std::string::npos) {
        EXPECT_NE(l.text.find(k.more), std::string::npos) << l.text;
      }
  }
  EXPECT_LE(log->Count(LogLevel::Error), 8);
  EXPECT_EQ(inv->CurrentBottleCaps(), 5);
  EXPECT_EQ(Carried(*inv), (std::vector<std::pair<std::string, int>>{{"Scrap", 2147483647}}));
  EXPECT_EQ(inv->GetEquippedWeaponByType(WeaponType::Melee)->WeaponId, "Bat");
}
