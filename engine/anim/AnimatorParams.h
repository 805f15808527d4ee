#pragma once
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimParamType { Float = 0, Int = 1, Bool = 2 };

/// The parameters a model's animation reads: floats, integers and bools by name. Abilities
/// register what they write once and then set values by id; ids follow registration order.
class AnimatorParams : public Component {
  SCRAPDAYS_COMPONENT(AnimatorParams)
public:
  /// Registers a parameter (or returns the id of one already registered under that name).
  /// A name registered again with another type keeps its first type and logs a warning.
  int Register(const std::string& name, AnimParamType type = AnimParamType::Float);
  /// Id of a registered parameter, or -1.
  int Find(const std::string& name) const;

  void SetFloat(int id, float value);
  void SetInt(int id, int value);
  void SetBool(int id, bool value);
  float GetFloat(int id) const;
  int GetInt(int id) const;
  bool GetBool(int id) const;
  float GetFloat(const std::string& name) const { return GetFloat(Find(name)); }
  int GetInt(const std::string& name) const { return GetInt(Find(name)); }
  bool GetBool(const std::string& name) const { return GetBool(Find(name)); }

  size_t Count() const { return _params.size(); }
  const std::string& NameOf(int id) const;
  AnimParamType TypeOf(int id) const;
  /// Number of value writes since creation (a renderer can skip unchanged frames).
  uint64_t Version() const { return _version; }

private:
  struct Param {
    std::string name;
    AnimParamType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  Param* Writable(int id, AnimParamType type);
  const Param* Readable(int id) const;

  std::vector<Param> _params;
  uint64_t _version = 0;
};

} // namespace engine
