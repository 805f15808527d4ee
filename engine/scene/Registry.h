#pragma once
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Component types by name, for templates and scenes. Each type registers itself from its .cpp:
///   REGISTER_COMPONENT(Inventory);
class ComponentRegistry {
public:
  using Factory = std::unique_ptr<Component> (*)();
  static bool Register(const char* name, Factory f);
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
};

#define REGISTER_COMPONENT(Type)                                                                                       \
  [[maybe_unused]] static const bool Type##_registered_ = ::engine::ComponentRegistry::Register(                       \
      #Type, []() -> std::unique_ptr<::engine::Component> { return std::make_unique<Type>(); })

} // namespace engine
