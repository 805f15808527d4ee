/*
 * Keeps subscriber lists that may change while they are being called: removal marks an entry with
 * id 0, and marked entries are erased once no call is running.
 */
#include "game/Base/ChildTrigger.h"

#include "engine/scene/Registry.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(ChildTrigger);

int ChildTrigger::Subscribers::Add(Handler handler) {
  // Ids start at 1, so 0 can tell the caller that an empty handler was not added.
  if (!handler) return 0;
  _entries.push_back({_nextId, std::move(handler)});
  return _nextId++;
}

void ChildTrigger::Subscribers::Remove(int id) {
  for (auto& e : _entries)
    if (e.id == id) e.id = 0; // compacted when no call is running
  if (_depth == 0) std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
}

void ChildTrigger::Subscribers::Invoke(Collider& other) {
  // Subscribers added during the call wait for the next one.
  const size_t count = _entries.size();
  // Counts nested calls, so an inner Invoke does not erase entries the outer loop is still
  // walking.
  ++_depth;
  for (size_t i = 0; i < count && i < _entries.size(); ++i)
    if (_entries[i].id != 0) {
      Handler& fn = _entries[i].fn;
      fn(other);
    }
  if (--_depth == 0) std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
}

size_t ChildTrigger::Subscribers::Count() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.id != 0; }));
}

} // namespace game
