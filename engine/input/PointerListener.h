#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Receives pointer presses, drags and releases (mouse and touch) in window pixels. Pointer 0 is
/// the mouse; touches are 1 and up. Register with Input::AddPointerListener; a listener leaves
/// the list by itself when destroyed.
class PointerListener {
public:
  virtual ~PointerListener();
  /// True to take the pointer: its later moves and its release then go to this listener only.
  virtual bool OnPointerDown(int id, Vec2 pixel) = 0;
  virtual bool OnPointerMove(int id, Vec2 pixel) = 0;
  virtual bool OnPointerUp(int id, Vec2 pixel) = 0;
};

} // namespace engine
