#pragma once
#include "game/Base/Namespace.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace game {

/// Watches every event type the game and the framework raise on the bus and hands each event,
/// as its type name and its fields, to one receiver. Pointers in events become object paths,
/// never addresses; floats are rounded. Nothing is watched (and nothing costs) until Start.
class EventTrace {
public:
  using Receiver = std::function<void(std::string_view type, nlohmann::json fields)>;
  /// Starts watching; a second Start replaces the receiver.
  static void Start(Receiver receiver);
  static void Stop();
  static bool Active();
};

} // namespace game
