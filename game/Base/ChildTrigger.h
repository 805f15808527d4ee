#pragma once
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <deque>
#include <functional>

namespace game {

/// Sits on a child trigger volume and passes its enter, stay and leave notifications, with the
/// other collider, to whoever subscribed (a camp listens to its area this way).
class ChildTrigger : public Component {
  SCRAPDAYS_COMPONENT(ChildTrigger)
public:
  using Handler = std::function<void(Collider&)>;

  /// The subscribers of one notification. Subscribing or leaving during a call is safe.
  class Subscribers {
  public:
    /// Returns an id for Remove.
    int Add(Handler handler);
    void Remove(int id);
    void Invoke(Collider& other);
    size_t Count() const;

  private:
    struct Entry {
      int id;
      Handler fn;
    };
    // A deque keeps a running handler in place when a subscriber is added during the call.
    std::deque<Entry> _entries;
    int _nextId = 1;
    int _depth = 0;
  };

  Subscribers TriggerEntered;
  Subscribers TriggerStay;
  Subscribers TriggerExit;

  void OnTriggerEnter(Collider& other) override { TriggerEntered.Invoke(other); }
  void OnTriggerStay(Collider& other) override { TriggerStay.Invoke(other); }
  void OnTriggerExit(Collider& other) override { TriggerExit.Invoke(other); }
};

} // namespace game
