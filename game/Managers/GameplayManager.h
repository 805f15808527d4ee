#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/events/CharacterEvents.h"
#include "game/Base/Singleton.h"

#include <functional>
#include <memory>
#include <string>

namespace framework {
class Character;
class FacingAbility;
} // namespace framework
namespace engine {
class MotionController;
class VirtualCamera;
} // namespace engine

namespace game {

class CharacterDoSomething;
class Inventory;
class LootMultiTable;
class LootTableScriptableObject;
class ShowHideCharacterUi;
class UIViewWrapper;
class WeaponInventory;

/// Runs the flow of play around the player's character: the start of the game, camps and the
/// refill timer, the refill offer and the refill sequence that turns a day into the next, death
/// and its confirmation, the workbench and settings screens, and pausing. It also answers a few
/// shared questions (safe caps and loot, highest light-gun level, the camp last entered).
class GameplayManager : public Singleton<GameplayManager>, public EventListener<CharacterDeathEvent> {
  SCRAPDAYS_COMPONENT(GameplayManager)
public:
  /// Loot table asset of safes ("Items/Loot/SafeLoot"); configured.
  std::string _defaultSafeLootTable;

  /// Game seconds after leaving a camp before the next refill is offered.
  static constexpr float RefillTimer = 30;
  /// Bottle caps one unit of a resource brings at a refill.
  static constexpr int BottleCapsPerResource = 25;
  /// Bottle caps a safe holds.
  static constexpr int BottleCapsInSafe = 100;
  /// Where every refill brings the character back, whatever the camp.
  static inline const Vec3 RefillPoint{88.5f, 0.17f, -495.0f};
  /// Busy action at the refill offer and the workbench.
  static constexpr int WaitingForRefillOfferAction = 1;
  /// Busy action after the refill respawn.
  static constexpr int StandingUpAction = 2;
  /// Waits of the show-player routine, game seconds, in their order: fade in, character off,
  /// respawned, standing up, fade out, "Refill" raised, end. They add up to 3.65 s.
  static constexpr float FadeInWait = 0.5f;
  static constexpr float CharacterOffWait = 0.05f;
  static constexpr float RespawnWait = 0.2f;
  static constexpr float StandUpWait = 0.2f;
  static constexpr float FadeOutWait = 0.2f;
  static constexpr float AfterRefillEventWait = 1.0f;
  static constexpr float EndWait = 1.5f;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnEvent(const CharacterDeathEvent& e) override;

  /// Character off, "Load" raised (everything reloads inside that call), character on, HUD shown.
  void StartGame();
  /// Raises "ResetSaves".
  static void ResetSaves();
  /// Whether walking into a refill area now offers the refill (tutorial stage, offer, timer).
  bool CanRefill() const;
  /// Busy pose, HUD away, results screen up, refill-offer camera, "RefillOffer".
  void ShowRefillOffer();
  /// Starts the refill routine (the results screen's continue button). Ignored while a refill runs.
  void Refill();
  /// The death screen's continue button: halves the carried resources, then refills. Ignored
  /// while a refill runs, so that a second tap cannot halve twice.
  void OnDeathConfirm();
  /// The end of every refill: caps credited, analytics, resources cleared, play resumes.
  void OnRefillScavangeResultClose();
  /// The carried resources' quantities times 25; 0 without an inventory.
  int GetCurrentResourcesToBottleCapsCount();
  /// Starts the refill timer as leaving a camp does.
  void ResetRefilling();
  /// Records the camp last entered (its id in the player record) and that the player is in it.
  void PlayerEnterInCamp(int campId, SceneObject* campEventPoint);
  /// The player left the camp: the refill timer starts unless it is running.
  void PlayerExitFromCamp();
  bool PlayerInCamp() const { return _playerInCamp; }
  /// Event point of the camp last entered; null before the first camp.
  SceneObject* GetNearestCamp() const { return _campEventPoint.Get(); }
  /// The loot table of safes; null when it is not configured or did not load.
  const LootMultiTable* GetLootTable() const;
  int GetBottleCapsForSafe() const { return BottleCapsInSafe; }
  /// The player's character, or null when the scene has none.
  Character* GetPlayersCharacter();
  /// Highest level among the unlocked light guns; 1 when there is none.
  int GetMaxPlayersLightGunLevel();
  /// Workbench screen up, busy pose, "WorkbenchActivate".
  void ShowWorkbenchUi();
  /// Busy pose ended, workbench screen away, "WorkbenchDeActivate".
  void HideWorkbenchUi();
  /// Pauses, hides the settings button and shows the settings screen.
  void ShowSettings();
  /// Resumes, shows the settings button and hides the settings screen.
  void HideSettings();
  /// Pauses and shows the pause overlay (Esc, focus loss).
  void ShowPauseMenu();
  /// Hides the pause overlay and resumes.
  void HidePauseMenu();
  /// The pause overlay is up.
  bool PauseMenuShown() const;
  /// Freezes game time (unless already frozen) and raises "Pause".
  virtual void Pause();
  /// Unfreezes game time and raises "UnPause".
  virtual void UnPause();
  /// Paused by Pause() and not resumed since.
  bool Paused() const { return _paused; }
  /// A refill routine is running.
  bool Refilling() const;

  /// What the app should do on Esc and focus loss while this scene runs: the manager's Pause and
  /// UnPause. Empty when the scene has no GameplayManager (the app keeps its own pause then).
  static std::function<void(bool paused)> PauseHandlerForScene();

private:
  void FindPlayer();
  Inventory* PlayersInventory();
  void ShowUIOnStart();
  void HideHud();
  /// The framework's player death: death screen, death camera, analytics.
  void OnPlayersDeath();
  Routine RefillRoutine();
  Routine ShowPlayerRoutine();
  void BeginRespawn();
  void RespawnAtRefillPoint();
  void StandUpFacingCamera();
  void CreditBottleCaps(int caps);

  std::shared_ptr<const LootTableScriptableObject> _safeLootTable;
  double _lastRefillTimer = 0;
  bool _playerResetsRefillTrigger = false;
  bool _refillOfferShowed = false;
  Ref<Character> _currentCharacter;
  Ref<MotionController> _currentCharacterController;
  Ref<WeaponInventory> _currentWeaponInventory;
  bool _playerInCamp = false;
  Ref<FacingAbility> _characterOrientation3D;
  Ref<SceneObject> _campEventPoint;
  Ref<ShowHideCharacterUi> _showHideCharacterUi;
  Ref<CharacterDoSomething> _doSomething;
  Ref<Inventory> _playersInventory;
  bool _playerDead = false;
  bool _paused = false;
  bool _reportedMissingPlayer = false;
  bool _reportedMissingInventory = false;
  RoutineId _refillRoutine;
};

} // namespace game
