/*
 * Runs a state machine read from JSON, in which names are turned into handles and indices once, on
 * first use. Each Update checks the owner, performs the current state's actions when they are due,
 * then asks its decisions in order. State changes go through ExitState followed by EnterState, and
 * _current is -1 while no state is active. Actions and decisions may change the state themselves,
 * so the loops that call them compare _current afterwards and stop if it moved.
 */
#include "framework/ai/Brain.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/ai/BrainAction.h"
#include "framework/ai/BrainDecision.h"
#include "framework/character/Character.h"

#include <cmath>

namespace framework {

REGISTER_COMPONENT(Brain);

namespace {
const std::string kNoState;

// Spreads the brains' first evaluations over their period without drawing random numbers.
float StaggerFraction() {
  // Successive calls give 0, 0.618, 0.236, 0.854 and so on, which spreads any number of brains
  // fairly evenly over the period.
  static uint32_t counter = 0;
  return std::fmod(static_cast<float>(counter++) * 0.618034f, 1.0f);
}
} // namespace

void Brain::Configure(const Config& cfg) {
  cfg.Get("BrainActive", BrainActive);
  cfg.Get("ActionsFrequency", ActionsFrequency);
  cfg.Get("DecisionFrequency", DecisionFrequency);
  // Without a "States" entry the existing list is kept; with one it is replaced as a whole.
  if (!cfg.Has("States")) return;
  const nlohmann::json& states = cfg.Json()["States"];
  if (!states.is_array()) {
    cfg.Error("States", "must be a list of states");
    return;
  }
  States.clear();
  for (const nlohmann::json& j : states) {
    BrainState s;
    // A malformed state is dropped and later ones move up, so the starting state is the first one
    // that could be read.
    if (ReadState(cfg, j, s)) States.push_back(std::move(s));
  }
}

bool Brain::ReadState(const Config& cfg, const nlohmann::json& j, BrainState& out) {
  try {
    out.Name = j.at("Name").get<std::string>();
    if (j.contains("Actions")) out.Actions = j["Actions"].get<std::vector<std::string>>();
    if (j.contains("Transitions"))
      for (const nlohmann::json& t : j["Transitions"]) {
        BrainTransition tr;
        tr.Decision = t.at("Decision").get<std::string>();
        tr.TrueState = t.value("TrueState", std::string());
        tr.FalseState = t.value("FalseState", std::string());
        out.Transitions.push_back(std::move(tr));
      }
    return true;
  } catch (const std::exception& e) {
    cfg.Error("States", std::string("a state is malformed and is left out: ") + e.what());
    return false;
  }
}

// Only asks for a reset; the first state is entered by the next Update in which the brain can run.
void Brain::OnEnable() { _needsReset = true; }

void Brain::OnDisable() { ExitState(); }

void Brain::Initialize() {
  // Set before anything else, so that an action or decision that changes the state from its
  // Initialization does not start this method again. States are resolved before those calls for
  // the same reason. Transitions keep indices into States, so the list must not be reordered
  // afterwards.
  _initialized = true;
  _owner = GetInParents<Character>();
  for (BrainState& s : States) ResolveState(s);
  for (BrainAction* a : Object().GetAllInChildren<BrainAction>(true)) {
    a->AttachBrain(this);
    a->Initialization();
  }
  for (BrainDecision* d : Object().GetAllInChildren<BrainDecision>(true)) {
    d->AttachBrain(this);
    d->Initialization();
  }
}

void Brain::ResolveState(BrainState& s) {
  s.actions.clear();
  for (const std::string& name : s.Actions) {
    if (BrainAction* a = FindAction(name))
      s.actions.emplace_back(a);
    else
      LogError(StaticTypeName, "field 'States': action '{0}' of state '{1}' was not found.", name, s.Name);
  }
  for (BrainTransition& t : s.Transitions) {
    t.decision = FindDecision(t.Decision);
    if (!t.decision)
      LogError(StaticTypeName, "field 'States': decision '{0}' of state '{1}' was not found.", t.Decision, s.Name);
    // An empty name and an unknown one both become -1, meaning this answer leads nowhere; only the
    // unknown one is logged.
    t.trueIndex = StateIndex(t.TrueState);
    t.falseIndex = StateIndex(t.FalseState);
    for (const std::string* n : {&t.TrueState, &t.FalseState})
      if (!n->empty() && StateIndex(*n) < 0)
        LogError(StaticTypeName, "field 'States': state '{0}' named by state '{1}' does not exist.", *n, s.Name);
  }
}

namespace {
// A name with a slash or a leading dot is a path from the brain's object; otherwise a Label of a
// component below the brain, else the name of an object below it.
template <class T> T* FindByNameOrPath(SceneObject& root, const std::string& name) {
  if (name.empty()) return nullptr;
  if (name.find('/') != std::string::npos || name[0] == '.') {
    SceneObject* o = ResolveObjectPath(root, nullptr, name);
    return o ? o->Get<T>() : nullptr;
  }
  // The search includes inactive objects. All labels are compared before any object name, so a
  // label wins even over an object of that name found earlier.
  std::vector<T*> all = root.GetAllInChildren<T>(true);
  for (T* t : all)
    if (t->Label == name) return t;
  for (T* t : all)
    if (t->Object().Name() == name) return t;
  return nullptr;
}
} // namespace

BrainAction* Brain::FindAction(const std::string& name) const { return FindByNameOrPath<BrainAction>(Object(), name); }

BrainDecision* Brain::FindDecision(const std::string& name) const {
  return FindByNameOrPath<BrainDecision>(Object(), name);
}

int Brain::StateIndex(const std::string& name) const {
  if (name.empty()) return -1;
  for (size_t i = 0; i < States.size(); ++i)
    if (States[i].Name == name) return static_cast<int>(i);
  return -1;
}

bool Brain::OwnerDead() const {
  Character* c = _owner.Get();
  return c && c->Condition() == CharacterCondition::Dead;
}

bool Brain::CanRun() const {
  if (!BrainActive || !IsActiveAndEnabled()) return false;
  Character* c = _owner.Get();
  if (!c) return true;
  return c->IsActiveAndEnabled() && c->Condition() == CharacterCondition::Normal && !c->Paused();
}

void Brain::Update() {
  if (!_initialized) Initialize();
  // Checked before CanRun, which is also false for a dead owner and would return without leaving
  // the state. Other halts, such as a pause, keep the state and its time as they are.
  if (OwnerDead()) {
    // The body does no more; it starts over from the first state once it is alive again.
    ExitState();
    _needsReset = true;
    return;
  }
  if (!CanRun()) return;
  if (_needsReset) ResetBrain();
  if (_current < 0) return;
  _timeInState += Time::Delta();
  const double now = Time::GameTime();
  if (now >= _nextActionsAt) {
    // Counted from now rather than from the missed due time, so a long frame causes one
    // performance and no burst to catch up.
    _nextActionsAt = now + ActionsFrequency;
    PerformActions();
  }
  // _current is checked again because the actions may have left the state.
  if (_current >= 0 && now >= _nextDecisionAt) {
    _nextDecisionAt = now + DecisionFrequency;
    EvaluateTransitions();
  }
}

void Brain::ResetBrain() {
  if (!_initialized) Initialize();
  _needsReset = false;
  ExitState();
  _target = nullptr;
  const double now = Time::GameTime();
  _nextActionsAt = now;
  // With a DecisionFrequency of 0.5 and a fraction of 0.618, the first evaluation comes 0.309
  // seconds from now. Actions are due at once.
  _nextDecisionAt = now + DecisionFrequency * StaggerFraction();
  if (!States.empty()) EnterState(0);
}

void Brain::TransitionToState(const std::string& name) {
  const int index = StateIndex(name);
  if (index < 0) {
    LogError(StaticTypeName, "there is no state '{0}'.", name);
    return;
  }
  if (!_initialized) Initialize();
  // Cancels a pending reset, which would otherwise replace the requested state with the first one
  // on the next Update. Naming the current state leaves and enters it again, unlike a transition.
  _needsReset = false;
  ExitState();
  EnterState(index);
}

void Brain::EnterState(int index) {
  _current = index;
  _timeInState = 0;
  BrainState& s = States[static_cast<size_t>(index)];
  for (auto& a : s.actions)
    if (BrainAction* act = a.Get()) act->OnEnterState();
  for (size_t i = 0; i < s.Transitions.size(); ++i) {
    BrainDecision* d = s.Transitions[i].decision.Get();
    bool seen = false;
    // A decision used by several transitions of the state is told only once that the state was
    // entered.
    for (size_t k = 0; k < i && !seen; ++k) seen = s.Transitions[k].decision.Get() == d;
    if (d && !seen) d->OnEnterState();
  }
}

void Brain::ExitState() {
  if (_current < 0) return;
  BrainState& s = States[static_cast<size_t>(_current)];
  // Cleared before the actions are told, so an ExitState call made from OnExitState returns at
  // once instead of repeating the exits.
  _current = -1;
  for (auto& a : s.actions)
    if (BrainAction* act = a.Get()) act->OnExitState();
}

void Brain::PerformActions() {
  const int from = _current;
  for (auto& a : States[static_cast<size_t>(from)].actions) {
    if (BrainAction* act = a.Get()) act->PerformAction();
    if (_current != from) return; // an action changed the state
  }
}

void Brain::EvaluateTransitions() {
  const int from = _current;
  for (BrainTransition& t : States[static_cast<size_t>(from)].Transitions) {
    BrainDecision* d = t.decision.Get();
    if (!d) continue;
    const int next = d->Decide() ? t.trueIndex : t.falseIndex;
    if (_current != from) return; // the decision itself moved the brain
    // This answer names no usable state, so the next transition is asked.
    if (next < 0) continue;
    if (next != from) {
      ExitState();
      EnterState(next);
    }
    // Reached also when next is the current state: nothing is entered again, but the remaining
    // transitions are not asked.
    return;
  }
}

const BrainState* Brain::CurrentState() const {
  return _current >= 0 ? &States[static_cast<size_t>(_current)] : nullptr;
}

const std::string& Brain::CurrentStateName() const {
  const BrainState* s = CurrentState();
  // Returns a reference, so the empty name has to be a lasting object and not a temporary.
  return s ? s->Name : kNoState;
}

} // namespace framework
