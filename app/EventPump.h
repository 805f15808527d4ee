#pragma once
#include "app/PauseControl.h"
#include "engine/core/EventBus.h"
#include "game/Base/GameEvent.h"

union SDL_Event;
namespace engine {
class DebugOverlay;
class WindowTarget;
class World;
} // namespace engine

namespace app {

class RunControls;
class UiBridge;

/// Reads the window's events each frame: quits, the app's own keys (Esc pause, F3 overlay,
/// F11 and Alt+Enter fullscreen), focus and minimising, and passes the rest to Input.
class EventPump : public EventListener<GameEvent> {
public:
  /// `ui` (may be null) gets the mouse wheel.
  EventPump(World& world, WindowTarget& window, DebugOverlay& overlay, const RunControls& run, UiBridge* ui = nullptr);
  ~EventPump() override;
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;
  /// "UnPause" from the game: Esc and focus pauses are over.
  void OnEvent(const GameEvent& e) override;
  /// Handles every pending event.
  void Poll();
  bool QuitRequested() const { return _quit; }

private:
  void OnKey(const union SDL_Event& e);
  void OnWindow(const union SDL_Event& e);

  World& _world;
  WindowTarget& _window;
  DebugOverlay& _overlay;
  UiBridge* _ui;
  PauseControl _pause;
  bool _quit = false;
  bool _minimised = false;
};

} // namespace app
