#pragma once
#include "engine/core/Handle.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Collider;

enum class TriggerEventKind : uint8_t { Enter, Stay, Exit };

/// One trigger event to deliver: the pair's collider ids (a < b) and the colliders.
struct TriggerEvent {
  TriggerEventKind kind;
  uint32_t a, b;
  Ref<Collider> ca, cb;
};

/// The trigger pairs that overlap, step after step, and the enter / stay / exit events that the
/// difference between two steps gives. Buffers are kept between steps, so steady play allocates
/// nothing once they have grown to the largest number of pairs seen.
class TriggerTracker {
public:
  TriggerTracker();
  /// The pairs found last step become the previous ones.
  void BeginStep();
  /// A pair that overlaps this step (either order; duplicates are fine).
  void Add(uint32_t idA, Collider* a, uint32_t idB, Collider* b);
  /// Sorts this step's pairs and lists the events: new pairs enter, kept pairs stay (or enter if
  /// their enter was never delivered), entered pairs that are gone exit.
  void EndScan();
  std::span<const TriggerEvent> Events() const { return _events; }
  /// Records that the pair's enter was delivered; false when the pair is gone.
  bool MarkEntered(uint32_t a, uint32_t b);
  /// Takes out up to `out.size()` pairs that contain `id` and writes the other collider of every
  /// entered one into `out`; returns how many it wrote and sets `more` when pairs of `id` remain.
  int TakePairsOf(uint32_t id, std::span<Ref<Collider>> out, bool& more);
  int PairCount() const { return static_cast<int>(_current.size()); }

private:
  struct Pair {
    uint32_t a, b;
    Ref<Collider> ca, cb;
    bool entered;
  };
  static bool Less(const Pair& x, const Pair& y) { return x.a < y.a || (x.a == y.a && x.b < y.b); }
  Pair* Find(uint32_t a, uint32_t b);
  void Emit(TriggerEventKind kind, const Pair& p);

  std::vector<Pair> _current;
  std::vector<Pair> _previous;
  std::vector<TriggerEvent> _events;
};

} // namespace engine
