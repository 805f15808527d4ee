/*
 * Converts input scripts between JSON text and InputScript. Parse checks the header first and then
 * the steps in order, each through a StepReader, and stops at the first problem with a message in
 * the result. One table of step kinds serves both directions: it ties names to kinds and lists the
 * fields a step may carry. Write produces text that Parse can read, so a new kind needs a table
 * row, a case in ReadFields and one in StepJson.
 */
#include "app/replay/ScriptFormat.h"

#include "game/Base/UtcDateTime.h"
#include "game/Debug/PlayerRecordFields.h"

#include <SDL2/SDL.h>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <string_view>

namespace app {

using json = nlohmann::json;

namespace {
// The fields are the keys allowed besides "at" and "step". They serve to reject unknown keys; that
// the needed ones are present is checked in ReadFields.
struct KindInfo {
  std::string_view name;
  ScriptStepKind kind;
  std::initializer_list<std::string_view> fields;
};

const std::array<KindInfo, 10>& Kinds() {
  static const std::array<KindInfo, 10> k = {{
      {"joystick", ScriptStepKind::Joystick, {"x", "y"}},
      {"tap", ScriptStepKind::Tap, {"path"}},
      {"key", ScriptStepKind::Key, {"key"}},
      {"event", ScriptStepKind::Event, {"name"}},
      {"teleport", ScriptStepKind::Teleport, {"x", "y", "z"}},
      {"caps", ScriptStepKind::Caps, {"amount"}},
      {"set", ScriptStepKind::Set, {"field", "value"}},
      {"damage", ScriptStepKind::Damage, {"amount"}},
      {"kill", ScriptStepKind::Kill, {}},
      {"quit", ScriptStepKind::Quit, {}},
  }};
  return k;
}

const KindInfo* FindKind(std::string_view name) {
  for (const KindInfo& k : Kinds())
    if (k.name == name) return &k;
  return nullptr;
}

const KindInfo& InfoOf(ScriptStepKind kind) {
  for (const KindInfo& k : Kinds())
    if (k.kind == kind) return k;
  // A kind without a row falls back to the last one, quit, so the order of the table matters here.
  return Kinds().back();
}

/// Reads one step; returns the reason it is bad, or empty.
class StepReader {
public:
  StepReader(const json& j, ScriptStep& out) : _j(j), _out(out) {}

  // Checks run from the time to the step name, then unknown keys, then values, because the later
  // ones need the kind. Equal times pass: after a step at 2.0, another at 2.0 is fine and 1.5 is
  // refused. The output is filled along the way, so it is complete only when the returned text is
  // empty.
  std::string Read(double previousAt) {
    if (!_j.is_object()) return "a step must be a JSON object";
    auto at = _j.find("at");
    // The type test has to precede get<double>(), which throws on a string, for example;
    // short-circuiting keeps that order.
    if (at == _j.end() || !at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0)
      return "\"at\" must be a number of game seconds, 0 or more";
    _out.at = at->get<double>();
    if (_out.at < previousAt) return fmt::format("\"at\" {0} is before the previous step's {1}", _out.at, previousAt);
    auto step = _j.find("step");
    if (step == _j.end() || !step->is_string()) return "\"step\" must name the step";
    const KindInfo* kind = FindKind(step->get<std::string>());
    if (!kind) return fmt::format("unknown step \"{0}\"", step->get<std::string>());
    _out.kind = kind->kind;
    // A misspelt or misplaced key is reported rather than ignored: "amount" on a kill step is an
    // error.
    if (std::string bad = UnknownField(*kind); !bad.empty()) return bad;
    return ReadFields();
  }

private:
  std::string UnknownField(const KindInfo& kind) const {
    for (auto& [key, value] : _j.items()) {
      if (key == "at" || key == "step") continue;
      bool known = false;
      for (std::string_view f : kind.fields) known = known || f == key;
      if (!known) return fmt::format("unknown field \"{0}\" for a {1} step", key, kind.name);
    }
    return {};
  }

  // On failure `out` stays as it was and `err` holds the reason, so calls chained with || report
  // the first bad key.
  bool Number(const char* key, double& out, std::string& err) const {
    auto it = _j.find(key);
    if (it == _j.end() || !it->is_number() || !std::isfinite(it->get<double>())) {
      err = fmt::format("\"{0}\" must be a number", key);
      return false;
    }
    out = it->get<double>();
    return true;
  }

  bool Text(const char* key, std::string& out, std::string& err) const {
    auto it = _j.find(key);
    if (it == _j.end() || !it->is_string() || it->get<std::string>().empty()) {
      err = fmt::format("\"{0}\" must be a non-empty string", key);
      return false;
    }
    out = it->get<std::string>();
    return true;
  }

  std::string ReadFields() {
    std::string err;
    double x = 0, y = 0, z = 0;
    switch (_out.kind) {
    case ScriptStepKind::Joystick:
      if (!Number("x", x, err) || !Number("y", y, err)) return err;
      // Each axis is checked alone, so (1, 1) passes although its length is above 1.
      if (std::abs(x) > 1 || std::abs(y) > 1) return "joystick \"x\" and \"y\" must be within -1..1";
      _out.direction = Vec2(static_cast<float>(x), static_cast<float>(y));
      return {};
    case ScriptStepKind::Tap:
      return Text("path", _out.name, err) ? std::string() : err;
    case ScriptStepKind::Key:
      if (!Text("key", _out.name, err)) return err;
      // The lookup only validates; the step keeps the name as text. These are SDL scancode names,
      // the same ones the recorder writes.
      if (SDL_GetScancodeFromName(_out.name.c_str()) == SDL_SCANCODE_UNKNOWN)
        return fmt::format("unknown key \"{0}\"", _out.name);
      return {};
    case ScriptStepKind::Event:
      return Text("name", _out.name, err) ? std::string() : err;
    case ScriptStepKind::Teleport:
      if (!Number("x", x, err) || !Number("y", y, err) || !Number("z", z, err)) return err;
      _out.point = Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
      return {};
    case ScriptStepKind::Caps:
      return Amount(true);
    case ScriptStepKind::Damage:
      return Amount(false);
    case ScriptStepKind::Set:
      return ReadSet();
    case ScriptStepKind::Kill:
    case ScriptStepKind::Quit:
      return {};
    }
    return {};
  }

  // With `whole`, 0 and 500 pass but 500.0 does not, since JSON keeps it as a float. Without it,
  // 0.5 passes and 0 is refused.
  std::string Amount(bool whole) {
    auto it = _j.find("amount");
    if (whole &&
        (it == _j.end() || !it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 1000000000))
      return "\"amount\" must be a whole number from 0 to 1000000000";
    if (!whole && (it == _j.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0))
      return "\"amount\" must be a number above 0";
    _out.amount = it->get<double>();
    return {};
  }

  std::string ReadSet() {
    std::string err;
    if (!Text("field", _out.name, err)) return err;
    // The field comes before the value, because whether a value fits depends on the field it is
    // meant for.
    if (!PlayerRecordFields::IsSettable(_out.name))
      return fmt::format("\"{0}\" is not a field of the player record that a script can set", _out.name);
    auto v = _j.find("value");
    if (v == _j.end() || !PlayerRecordFields::Accepts(_out.name, *v))
      return fmt::format("\"value\" does not fit the field {0}", _out.name);
    _out.value = *v;
    return {};
  }

  const json& _j;
  ScriptStep& _out;
};

// An absent seed or clock leaves the InputScript default in place, and "about" is accepted without
// being stored. The steps list must be there, but may be empty.
std::string ReadHeader(const json& doc, InputScript& script) {
  for (auto& [key, value] : doc.items())
    if (key != "seed" && key != "clock" && key != "steps" && key != "about")
      return fmt::format("unknown field \"{0}\" (a script has seed, clock, about and steps)", key);
  if (auto s = doc.find("seed"); s != doc.end()) {
    // The JSON reader stores whole numbers without a minus sign as unsigned, so both -1 and 5.0
    // are refused here.
    if (!s->is_number_unsigned()) return "\"seed\" must be a whole number, 0 or more";
    script.seed = s->get<uint64_t>();
  }
  if (auto c = doc.find("clock"); c != doc.end()) {
    UtcTime t;
    if (!c->is_string() || !UtcDateTime::FromIso(c->get<std::string>(), t))
      return "\"clock\" must be an ISO-8601 UTC time such as \"2024-01-01T00:00:00Z\"";
    script.clock = c->get<std::string>();
  }
  auto steps = doc.find("steps");
  if (steps == doc.end() || !steps->is_array()) return "\"steps\" must be a list";
  return {};
}

// "line 3, column 7" of a byte offset, as an editor shows it.
std::string Where(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {0}, column {1}", line, column);
}

// The reader's message without its "[json.exception...]" prefix.
std::string OutOfRangeText(const json::exception& e) {
  std::string what = e.what();
  if (const size_t end = what.find("] "); what.rfind("[json.", 0) == 0 && end != std::string::npos)
    what.erase(0, end + 2);
  return what;
}

// The keys written here have to match the table's fields, or Parse would refuse the file.
json StepJson(const ScriptStep& s) {
  json j = json::object();
  j["at"] = s.at;
  j["step"] = std::string(InfoOf(s.kind).name);
  switch (s.kind) {
  case ScriptStepKind::Joystick:
    j["x"] = s.direction.x;
    j["y"] = s.direction.y;
    break;
  case ScriptStepKind::Tap:
    j["path"] = s.name;
    break;
  case ScriptStepKind::Key:
    j["key"] = s.name;
    break;
  case ScriptStepKind::Event:
    j["name"] = s.name;
    break;
  case ScriptStepKind::Teleport:
    j["x"] = s.point.x;
    j["y"] = s.point.y;
    j["z"] = s.point.z;
    break;
  case ScriptStepKind::Caps:
    // A double would be written as 500.0, which Amount refuses for caps, so it goes out as an
    // integer.
    j["amount"] = static_cast<int64_t>(s.amount);
    break;
  case ScriptStepKind::Damage:
    j["amount"] = s.amount;
    break;
  case ScriptStepKind::Set:
    j["field"] = s.name;
    j["value"] = s.value;
    break;
  case ScriptStepKind::Kill:
  case ScriptStepKind::Quit:
    break;
  }
  return j;
}
} // namespace

ScriptFormat::Result ScriptFormat::Parse(const std::string& text) {
  Result r;
  json doc;
  try {
    // parse_error derives from json::exception, so its handler has to come first to report the
    // position.
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    r.error = fmt::format("not valid JSON ({0})", Where(text, e.byte));
    return r;
  } catch (const json::exception& e) {
    // A number beyond a double's range ("1e400") is refused by the reader this way.
    r.error = fmt::format("not valid JSON ({0})", OutOfRangeText(e));
    return r;
  }
  if (!doc.is_object()) {
    r.error = "a script must be a JSON object with a \"steps\" list";
    return r;
  }
  if (r.error = ReadHeader(doc, r.script); !r.error.empty()) return r;
  // ReadHeader has made sure that "steps" exists; operator[] on a missing key would insert a null.
  const json& steps = doc["steps"];
  double previous = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    ScriptStep step;
    if (std::string err = StepReader(steps[i], step).Read(previous); !err.empty()) {
      // Steps are numbered from 0 in the message.
      r.error = fmt::format("step {0}: {1}", i, err);
      return r;
    }
    previous = step.at;
    r.script.steps.push_back(std::move(step));
  }
  // Set only at the very end: after a failure the script may already hold the header and the
  // earlier steps, so callers must test `ok`.
  r.ok = true;
  return r;
}

// The text is assembled by hand to get one step per line. Each header entry can end in a comma
// because "steps" always follows.
std::string ScriptFormat::Write(const InputScript& script) {
  json head = json::object();
  if (script.seed) head["seed"] = *script.seed;
  head["clock"] = script.clock;
  std::string out = "{\n";
  for (auto& [key, value] : head.items()) out += fmt::format("  \"{0}\": {1},\n", key, value.dump());
  out += "  \"steps\": [";
  // The comma goes before each step except the first, so none is left trailing, which JSON would
  // not allow.
  for (size_t i = 0; i < script.steps.size(); ++i) out += (i ? ",\n    " : "\n    ") + StepJson(script.steps[i]).dump();
  out += script.steps.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

} // namespace app
