/*
 * Builds a component's actions from its config and runs them on a trigger message. Factories sit
 * in a process-wide map by kind; Configure looks up each entry's kind there, lets the new action
 * read its fields and stores it in a slot. OnCreate then resolves the targets and drops the slots
 * that fail. A matching message calls Execute, and Update ticks the slots whose last Run or Tick
 * returned true. An entry with an unknown kind or bad fields is logged and skipped, and the rest
 * still load.
 */
#include "framework/scene/OnCreateActions.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

#include <map>

namespace framework {

REGISTER_COMPONENT(OnCreateActions);

namespace {
using json = nlohmann::json;

// A function-local static is built on first call, so static initialisers in other source files can
// register kinds in whatever order they run.
std::map<std::string, OnCreateActions::Factory>& Kinds() {
  static std::map<std::string, OnCreateActions::Factory> kinds;
  return kinds;
}
std::map<std::string, OnCreateActions::Callback>& Callbacks() {
  static std::map<std::string, OnCreateActions::Callback> callbacks;
  return callbacks;
}

bool ReadName(const json& e, std::string& out, std::string& error) {
  return FieldReader::ForRecord(e, error).Required("name", out);
}

class SetActiveAction : public OnCreateAction {
public:
  bool Read(const json& e, std::string& error) override {
    const FieldReader f = FieldReader::ForRecord(e, error);
    f.Get("active", _active);
    return f.Ok() && OnCreateAction::Read(e, error);
  }
  bool Run(SceneObject&) override {
    if (Target()) Target()->SetActive(_active);
    return false;
  }

private:
  bool _active = true;
};

class ScalePopAction : public OnCreateAction {
public:
  bool Read(const json& e, std::string& error) override {
    const FieldReader f = FieldReader::ForRecord(e, error);
    f.Get("from", _from);
    f.Get("duration", _duration);
    return f.Ok() && OnCreateAction::Read(e, error);
  }
  bool Resolve(SceneObject& owner, std::string& error) override {
    // The base call goes first because Target() is null until it succeeds.
    if (!OnCreateAction::Resolve(owner, error)) return false;
    // The scale it grows back to is taken once, so a pop that starts again mid-way still ends there.
    _base = Target()->GetTransform().LocalScale();
    return true;
  }
  bool Run(SceneObject&) override {
    if (!Target()) return false;
    _elapsed = 0;
    // With no duration the full scale is set at once and no Tick is asked for; otherwise the pop
    // starts at _from times the base scale.
    Apply(_duration > 0 ? 0 : 1);
    return _duration > 0;
  }
  bool Tick(float dt) override {
    if (!Target()) return false;
    _elapsed += dt;
    // Capped at 1 so the last frame lands on the base scale: with duration 0.25 and steps of 0.1,
    // t is 0.4, 0.8, then 1, and the third call returns false.
    const float t = _duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f;
    Apply(t);
    return t < 1;
  }

private:
  void Apply(float t) {
    // Ease out with a slight overshoot, so the object pops into place.
    const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
    // k is 0 at t = 0 and passes 1 on the way: at t = 0.5 it is about 1.088, so with _from 0.2 the
    // scale is about 1.07 times the base. From t = 1 it is exactly 1.
    const float k = t >= 1 ? 1 : 1 + c3 * u * u * u + c1 * u * u;
    Target()->GetTransform().SetLocalScale(_base * (_from + (1 - _from) * k));
  }
  float _from = 0;
  float _duration = 0.25f;
  float _elapsed = 0;
  Vec3 _base{1};
};

class MessageAction : public OnCreateAction {
public:
  bool Read(const json& e, std::string& error) override {
    return ReadName(e, _name, error) && OnCreateAction::Read(e, error);
  }
  bool Run(SceneObject& owner) override {
    if (!Target()) return false;
    // Sending the trigger back to its own object would run these actions forever.
    if (Target() == &owner && _name == "OnInstantiate") return false;
    Target()->SendNamedMessage(_name);
    return false;
  }

private:
  std::string _name;
};

class CallbackAction : public OnCreateAction {
public:
  bool Read(const json& e, std::string& error) override {
    return ReadName(e, _name, error) && OnCreateAction::Read(e, error);
  }
  bool Run(SceneObject& owner) override {
    if (!Target()) return false;
    // Looked up at each run, so a callback may be registered after the action was configured; a
    // missing one is logged once per action.
    if (const auto* cb = OnCreateActions::FindCallback(_name)) {
      (*cb)(*Target());
    } else if (!_reported) {
      Component::LogAbout(owner, LogLevel::Error, OnCreateActions::StaticTypeName,
                          fmt::format("field 'Actions': no callback named '{0}' is registered; skipped.", _name));
      _reported = true;
    }
    return false;
  }

private:
  std::string _name;
  bool _reported = false;
};

template <class T> std::unique_ptr<OnCreateAction> Make() { return std::make_unique<T>(); }

// Initialising this constant is what registers the built-in kinds.
[[maybe_unused]] const bool builtIns = OnCreateActions::RegisterKind("SetActive", &Make<SetActiveAction>) &&
                                       OnCreateActions::RegisterKind("ScalePop", &Make<ScalePopAction>) &&
                                       OnCreateActions::RegisterKind("Message", &Make<MessageAction>) &&
                                       OnCreateActions::RegisterKind("Callback", &Make<CallbackAction>);
} // namespace

bool OnCreateActions::RegisterKind(const std::string& kind, Factory factory) {
  return factory && Kinds().emplace(kind, factory).second;
}

void OnCreateActions::RegisterCallback(const std::string& name, Callback callback) {
  if (callback)
    Callbacks()[name] = std::move(callback);
  else
    Callbacks().erase(name);
}

const OnCreateActions::Callback* OnCreateActions::FindCallback(const std::string& name) {
  auto it = Callbacks().find(name);
  return it == Callbacks().end() ? nullptr : &it->second;
}

void OnCreateActions::Configure(const Config& cfg) {
  cfg.Get("TriggerMessage", TriggerMessage);
  if (!cfg.Has("Actions")) return;
  const json& list = cfg.Json()["Actions"];
  if (!list.is_array()) {
    cfg.Error("Actions", "must be a list of actions");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) ReadAction(cfg, list[i], i);
}

void OnCreateActions::ReadAction(const Config& cfg, const json& entry, size_t index) {
  const std::string where = "entry " + std::to_string(index) + ": ";
  // An entry that isn't an object is looked up as an empty kind, since calling value() on it would
  // throw.
  const std::string kind = entry.is_object() ? entry.value("kind", std::string()) : std::string();
  auto it = Kinds().find(kind);
  if (it == Kinds().end()) {
    cfg.Error("Actions", where + "unknown kind '" + kind + "'; skipped");
    return;
  }
  std::unique_ptr<OnCreateAction> action = it->second();
  std::string error;
  try {
    // A throw from Read costs only this entry: it ends like a false return, with what() as the
    // reason.
    if (!action->Read(entry, error)) action.reset();
  } catch (const std::exception& e) {
    error = e.what();
    action.reset();
  }
  if (!action) {
    cfg.Error("Actions", where + kind + ": " + error + "; skipped");
    return;
  }
  _actions.push_back({std::move(action), false});
}

void OnCreateActions::OnCreate() {
  size_t index = 0;
  std::erase_if(_actions, [&](Slot& s) {
    std::string error;
    const bool ok = s.action->Resolve(Object(), error);
    if (!ok) LogError(StaticTypeName, "field 'Actions': entry {0}: {1}; skipped.", index, error);
    // Counts removed slots too: if entry 0 fails, the next is still reported as entry 1.
    ++index;
    return !ok;
  });
}

void OnCreateActions::AddAction(std::unique_ptr<OnCreateAction> action) {
  if (!action) return;
  std::string error;
  // Before creation the action is stored unresolved, and OnCreate resolves it with the configured
  // ones.
  if (Created() && !action->Resolve(Object(), error)) {
    LogError(StaticTypeName, "an added action: {0}; skipped.", error);
    return;
  }
  _actions.push_back({std::move(action), false});
}

void OnCreateActions::OnMessage(const std::string& name) {
  if (name == TriggerMessage) Execute();
}

void OnCreateActions::Execute() {
  // A second run overwrites the flag, so a pop in progress starts over.
  for (Slot& s : _actions) s.running = s.action->Run(Object());
}

void OnCreateActions::Update() {
  for (Slot& s : _actions)
    if (s.running) s.running = s.action->Tick(Time::Delta());
}

} // namespace framework
