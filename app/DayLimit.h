#pragma once
#include "app/DayCounter.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "game/Base/GameEvent.h"

namespace app {

/// Ends a run after `--days N`: hears the refills end for its DayCounter while the run's scene
/// lives. The app's stop condition asks Done() after every frame.
class DayLimit : public Component, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(DayLimit)
public:
  explicit DayLimit(int days) : _counter(days) {}

  void OnEnable() override { EventBus<GameEvent>::Add(this); }
  void OnDisable() override { EventBus<GameEvent>::Remove(this); }
  void OnEvent(const GameEvent& e) override {
    if (e.EventName == "RefillEnd") _counter.RefillEnded();
  }
  bool Done() { return _counter.Done(); }

private:
  DayCounter _counter;
};

} // namespace app
