/*
 * Keeps a map from type name to factory function, which REGISTER_COMPONENT fills during static
 * initialization and Create reads to make components by name.
 */
#include "engine/scene/Registry.h"

#include "engine/core/Log.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Map() {
  // A function-local static is made on the first call, so registrations from other .cpp files
  // can't run before it exists.
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> m;
  return m;
}
} // namespace

bool ComponentRegistry::Register(const char* name, Factory f) {
  // emplace keeps the first factory when a name comes twice.
  auto [it, inserted] = Map().emplace(name, f);
  if (!inserted) Log::Error("Component type '{0}' is registered twice.", name);
  return inserted;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Map().find(name);
  return it == Map().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Map().count(name) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Map()) out.push_back(k);
  return out;
}

} // namespace engine
