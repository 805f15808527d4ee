/*
 * Checks what the event bus does when its listeners change in the middle of a delivery, then the
 * range ends and repeatability of the random numbers. The bus keeps its listeners in static state
 * for each event type, so the bus tests must leave none behind, and they end by checking that the
 * count is zero.
 */
#include "engine/core/EventBus.h"

#include "engine/core/Rng.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {
struct Ping {
  int value;
};

struct Listener : EventListener<Ping> {
  std::vector<int> got;
  std::function<void()> onEvent;
  void OnEvent(const Ping& p) override {
    got.push_back(p.value);
    if (onEvent) onEvent();
  }
};
} // namespace

TEST(EventBus, ListenersChangedDuringDeliveryTakeEffectFromTheNextEvent) {
  Listener a, b, late;
  EventBus<Ping>::Add(&a);
  EventBus<Ping>::Add(&b);
  a.onEvent = [&] {
    EventBus<Ping>::Remove(&b); // b must not get this event any more
    EventBus<Ping>::Add(&late); // late must not get this one yet
  };
  EventBus<Ping>::Trigger({1});
  // Left in place, the callback would run on the second event too and add late again.
  a.onEvent = nullptr;
  EventBus<Ping>::Trigger({2});
  EXPECT_EQ(a.got, (std::vector<int>{1, 2}));
  EXPECT_TRUE(b.got.empty());
  EXPECT_EQ(late.got, (std::vector<int>{2}));
  EventBus<Ping>::Remove(&a);
  EventBus<Ping>::Remove(&late);
  EXPECT_EQ(EventBus<Ping>::ListenerCount(), 0u);
}

TEST(EventBus, AListenerRemovingItselfDuringNestedDeliveryIsSafe) {
  Listener a;
  int depth = 0;
  EventBus<Ping>::Add(&a);
  a.onEvent = [&] {
    // The depth check nests just one Trigger. The inner delivery removes the listener while the
    // outer one is still inside it, and the outer Remove then finds it already gone.
    if (depth++ == 0) EventBus<Ping>::Trigger({9});
    EventBus<Ping>::Remove(&a);
  };
  EventBus<Ping>::Trigger({1});
  EXPECT_EQ(a.got, (std::vector<int>{1, 9}));
  EXPECT_EQ(EventBus<Ping>::ListenerCount(), 0u);
}

TEST(Rng, FloatDrawsIncludeBothEndsAndIntegerDrawsExcludeTheUpperBound) {
  Rng rng(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 200000; ++i) {
    int v = rng.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = rng.Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  // The float ends are reachable: probe the underlying 24-bit grid directly.
  for (int i = 0; i < 40000000 && !(sawLow && sawHigh); ++i) {
    // Each end is about one value in 16.7 million, hence the many draws; the fixed seed makes
    // every run alike.
    float f = rng.Value();
    sawLow |= f == 0.0f;
    sawHigh |= f == 1.0f;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(rng.Range(5, 5), 5);
}

TEST(Rng, SameSeedSameSequence) {
  Rng a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
}
