/*
 * Turns each step's overlapping pairs into enter, stay and exit events by merging two sorted
 * lists. A step runs BeginStep, then Add for its pairs, then EndScan, which leaves `_current`
 * sorted for the binary search behind MarkEntered. The `entered` flag carries over between steps,
 * so a pair keeps producing Enter until MarkEntered confirms it.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {

TriggerTracker::TriggerTracker() {
  _current.reserve(256);
  _previous.reserve(256);
  _events.reserve(256);
}

void TriggerTracker::BeginStep() {
  _previous.swap(_current);
  _current.clear();
  _events.clear();
}

void TriggerTracker::Add(uint32_t idA, Collider* a, uint32_t idB, Collider* b) {
  // Putting the smaller id first makes a pair added in either order compare equal, which EndScan
  // needs to drop duplicates.
  if (idA > idB) {
    std::swap(idA, idB);
    std::swap(a, b);
  }
  _current.push_back({idA, idB, a, b, false});
}

void TriggerTracker::Emit(TriggerEventKind kind, const Pair& p) { _events.push_back({kind, p.a, p.b, p.ca, p.cb}); }

void TriggerTracker::EndScan() {
  std::sort(_current.begin(), _current.end(), Less);
  _current.erase(std::unique(_current.begin(), _current.end(),
                             [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
                 _current.end());
  // With previous (1,2) entered and (1,5) not entered, and current (1,2) and (3,4), this gives
  // Stay, nothing, then Enter.
  size_t i = 0, j = 0;
  while (i < _previous.size() || j < _current.size()) {
    if (j == _current.size() || (i < _previous.size() && Less(_previous[i], _current[j]))) {
      if (_previous[i].entered) Emit(TriggerEventKind::Exit, _previous[i]);
      ++i;
    } else if (i == _previous.size() || Less(_current[j], _previous[i])) {
      Emit(TriggerEventKind::Enter, _current[j]);
      ++j;
    } else {
      _current[j].entered = _previous[i].entered;
      Emit(_current[j].entered ? TriggerEventKind::Stay : TriggerEventKind::Enter, _current[j]);
      ++i;
      ++j;
    }
  }
}

TriggerTracker::Pair* TriggerTracker::Find(uint32_t a, uint32_t b) {
  Pair key{a, b, nullptr, nullptr, false};
  auto it = std::lower_bound(_current.begin(), _current.end(), key, Less);
  return it != _current.end() && it->a == a && it->b == b ? &*it : nullptr;
}

bool TriggerTracker::MarkEntered(uint32_t a, uint32_t b) {
  Pair* p = Find(a, b);
  if (p) p->entered = true;
  return p != nullptr;
}

int TriggerTracker::TakePairsOf(uint32_t id, std::span<Ref<Collider>> out, bool& more) {
  int written = 0;
  size_t taken = 0;
  more = false;
  // remove_if keeps the order of the remaining pairs, so Find still works. Pairs not entered use
  // up room too, which keeps `written` within `out`.
  auto it = std::remove_if(_current.begin(), _current.end(), [&](const Pair& p) {
    if (p.a != id && p.b != id) return false;
    if (taken == out.size()) {
      more = true;
      return false;
    }
    ++taken;
    if (p.entered) out[written++] = p.a == id ? p.cb : p.ca;
    return true;
  });
  _current.erase(it, _current.end());
  return written;
}

} // namespace engine
