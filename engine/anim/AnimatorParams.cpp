/*
 * Keeps named animation values in a vector and uses the index as the id; entries are only ever
 * appended here, so an id stays valid once given. Setters go through Writable, which checks id and
 * type and counts the write, while getters go through Readable, which checks the id alone. An
 * unknown id, such as the -1 from Find, therefore turns a write into nothing and a read into a
 * default.
 */
#include "engine/anim/AnimatorParams.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(AnimatorParams);

namespace {
const char* KindName(AnimParamType t) {
  switch (t) {
  case AnimParamType::Float:
    return "float";
  case AnimParamType::Int:
    return "int";
  case AnimParamType::Bool:
    return "bool";
  }
  return "?";
}
} // namespace

int AnimatorParams::Register(const std::string& name, AnimParamType type) {
  if (int id = Find(name); id >= 0) {
    if (_params[id].type != type)
      Log::Warning("'{0}': animator parameter '{1}' is registered as {2}, not {3}.", Object().Path(), name,
                   KindName(_params[id].type), KindName(type));
    return id;
  }
  _params.push_back(Param{name, type});
  return static_cast<int>(_params.size()) - 1;
}

int AnimatorParams::Find(const std::string& name) const {
  for (size_t i = 0; i < _params.size(); ++i)
    if (_params[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorParams::Param* AnimatorParams::Writable(int id, AnimParamType type) {
  if (id < 0 || id >= static_cast<int>(_params.size())) return nullptr;
  Param& p = _params[id];
  // A write of the wrong kind is a wiring mistake; dropping it keeps the stored value meaningful.
  if (p.type != type) return nullptr;
  // Counts each accepted write, even one that stores the same value again; refused writes leave
  // the version alone.
  ++_version;
  return &p;
}

const AnimatorParams::Param* AnimatorParams::Readable(int id) const {
  return id >= 0 && id < static_cast<int>(_params.size()) ? &_params[id] : nullptr;
}

void AnimatorParams::SetFloat(int id, float value) {
  if (Param* p = Writable(id, AnimParamType::Float)) p->f = value;
}
void AnimatorParams::SetInt(int id, int value) {
  if (Param* p = Writable(id, AnimParamType::Int)) p->i = value;
}
void AnimatorParams::SetBool(int id, bool value) {
  if (Param* p = Writable(id, AnimParamType::Bool)) p->b = value;
}

// Reading a parameter of another type gives 0, because Writable lets only the field of the
// registered type change.
float AnimatorParams::GetFloat(int id) const {
  const Param* p = Readable(id);
  return p ? p->f : 0.0f;
}
int AnimatorParams::GetInt(int id) const {
  const Param* p = Readable(id);
  return p ? p->i : 0;
}
bool AnimatorParams::GetBool(int id) const {
  const Param* p = Readable(id);
  return p && p->b;
}

const std::string& AnimatorParams::NameOf(int id) const {
  // Static, so the reference returned for an unknown id outlives the call.
  static const std::string none;
  const Param* p = Readable(id);
  return p ? p->name : none;
}

AnimParamType AnimatorParams::TypeOf(int id) const {
  const Param* p = Readable(id);
  return p ? p->type : AnimParamType::Float;
}

} // namespace engine
