#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/ai/BrainState.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

class BrainAction;
class BrainDecision;
class Character;

/// The AI of a character: named states, each performing its actions and leaving through its
/// transitions. The brain runs while it is active and its character (the Character on its object
/// or a parent) is alive, enabled, not paused and not frozen. It enters its first state when it
/// first runs after being enabled or after its character came back from death, and leaves the
/// current state when it is disabled or its character dies.
///
/// Transitions of the current state are evaluated in order; the first whose decision's answer
/// names a state decides and the rest are not asked. Naming the current state keeps it (nothing
/// is re-entered), so a leading transition can hold a state while a condition lasts.
///
/// JSON: {"type": "Brain", "States": [{"Name": "Patrol", "Actions": ["Patrol"],
///        "Transitions": [{"Decision": "Detect", "TrueState": "Chase", "FalseState": ""}]}],
///        "ActionsFrequency": 0, "DecisionFrequency": 0}
class Brain : public Component {
  SCRAPDAYS_COMPONENT(Brain)
public:
  /// The brain does nothing while false.
  bool BrainActive = true;
  /// The states; the first is where the brain starts.
  std::vector<BrainState> States;
  /// Game seconds between two performances of the actions; 0: every frame.
  float ActionsFrequency = 0;
  /// Game seconds between two evaluations of the transitions; 0: every frame. Brains spread
  /// their first evaluation over one period so that a crowd does not decide in the same frame.
  float DecisionFrequency = 0;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Leaves the current state and enters the named one (at once; unknown names are logged).
  void TransitionToState(const std::string& name);
  /// Forgets the target and enters the first state again.
  void ResetBrain();

  /// The current state, or null before the brain first runs and while it is stopped.
  const BrainState* CurrentState() const;
  const std::string& CurrentStateName() const;
  /// Game seconds the brain has run in the current state.
  float TimeInThisState() const { return _timeInState; }

  /// What the brain is after (set by detection decisions), or null.
  SceneObject* Target() const { return _target.Get(); }
  void SetTarget(SceneObject* target) { _target = target; }

  /// The character that owns the brain, if any.
  Character* Owner() const { return _owner.Get(); }
  /// Whether the brain would perform its actions this frame (active, character able to act).
  bool CanRun() const;

private:
  bool ReadState(const Config& cfg, const nlohmann::json& j, BrainState& out);
  void Initialize();
  void ResolveState(BrainState& s);
  BrainAction* FindAction(const std::string& name) const;
  BrainDecision* FindDecision(const std::string& name) const;
  int StateIndex(const std::string& name) const;
  bool OwnerDead() const;
  void EnterState(int index);
  void ExitState();
  void PerformActions();
  void EvaluateTransitions();

  bool _initialized = false;
  bool _needsReset = true;
  int _current = -1;
  float _timeInState = 0;
  double _nextActionsAt = 0;
  double _nextDecisionAt = 0;
  Ref<SceneObject> _target;
  Ref<Character> _owner;
};

} // namespace framework
