#pragma once
#include "engine/scene/Component.h"
#include "framework/scene/OnCreateAction.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace framework {

/// Runs a list of configured actions when its object receives "OnInstantiate" (sent by whatever
/// creates the object: loot drops, loot areas, safes). Built-in kinds:
///   { "kind": "SetActive", "target": "./Model", "active": true }
///   { "kind": "ScalePop", "target": ".", "from": 0.2, "duration": 0.3 }  grows back to its scale
///   { "kind": "Message", "target": "./Fx", "name": "Play" }              a named message
///   { "kind": "Callback", "name": "PlayLootEffect" }                     a registered callback
class OnCreateActions : public Component {
  SCRAPDAYS_COMPONENT(OnCreateActions)
public:
  /// The message that runs the actions.
  std::string TriggerMessage = "OnInstantiate";

  using Factory = std::unique_ptr<OnCreateAction> (*)();
  using Callback = std::function<void(SceneObject&)>;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnMessage(const std::string& name) override;
  void Update() override;

  /// Runs every action now, in order (also what the trigger message does).
  void Execute();
  /// Adds an action built in code; it is resolved at once if the object is already created.
  void AddAction(std::unique_ptr<OnCreateAction> action);
  size_t ActionCount() const { return _actions.size(); }

  /// A new kind of action, by the name entries give in "kind". False if the name is taken.
  static bool RegisterKind(const std::string& kind, Factory factory);
  /// A callback the "Callback" kind runs by name (the game's effects, for one). Replaces any
  /// callback of that name; an empty callback removes it.
  static void RegisterCallback(const std::string& name, Callback callback);
  static const Callback* FindCallback(const std::string& name);

private:
  void ReadAction(const Config& cfg, const nlohmann::json& entry, size_t index);
  struct Slot {
    std::unique_ptr<OnCreateAction> action;
    bool running = false;
  };
  std::vector<Slot> _actions;
};

} // namespace framework
