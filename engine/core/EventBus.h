#pragma once
#include <algorithm>
#include <vector>

namespace engine {

/// Implemented by anything that wants events of type E.
template <class E> class EventListener {
public:
  virtual ~EventListener() = default;
  virtual void OnEvent(const E& e) = 0;
};

/// Synchronous, process-wide bus for events of type E.
/// Every listener registered when Trigger is called gets the event before Trigger returns.
/// Listeners added during delivery get events from the next one on; listeners removed during
/// delivery get nothing more. Delivery does not allocate.
template <class E> class EventBus {
public:
  static void Add(EventListener<E>* l) {
    auto& s = State();
    if (std::find(s.listeners.begin(), s.listeners.end(), l) != s.listeners.end()) return;
    s.listeners.push_back(l);
  }

  static void Remove(EventListener<E>* l) {
    auto& s = State();
    auto it = std::find(s.listeners.begin(), s.listeners.end(), l);
    if (it == s.listeners.end()) return;
    if (s.depth > 0) {
      *it = nullptr; // compacted once the outermost delivery ends
      s.dirty = true;
    } else {
      s.listeners.erase(it);
    }
  }

  static void Trigger(const E& e) {
    auto& s = State();
    const size_t count = s.listeners.size();
    ++s.depth;
    for (size_t i = 0; i < count; ++i)
      if (auto* l = s.listeners[i]) l->OnEvent(e);
    if (--s.depth == 0 && s.dirty) {
      s.listeners.erase(std::remove(s.listeners.begin(), s.listeners.end(), nullptr), s.listeners.end());
      s.dirty = false;
    }
    for (auto* obs : Observers()) obs(e);
  }

  static size_t ListenerCount() {
    auto& s = State();
    return static_cast<size_t>(std::count_if(s.listeners.begin(), s.listeners.end(), [](auto* l) { return l; }));
  }

  /// Observers see every event after the listeners (the trace writer uses this).
  using Observer = void (*)(const E&);
  static void AddObserver(Observer o) { Observers().push_back(o); }
  static void RemoveObserver(Observer o) {
    auto& v = Observers();
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
  }

private:
  struct BusState {
    std::vector<EventListener<E>*> listeners;
    int depth = 0;
    bool dirty = false;
  };
  static BusState& State() {
    static BusState s;
    return s;
  }
  static std::vector<Observer>& Observers() {
    static std::vector<Observer> v;
    return v;
  }
};

} // namespace engine
